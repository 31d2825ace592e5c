/*
 * Lets minizip read and write an archive through a QIODevice by way of a table of callbacks. The
 * table carries the address of the device as its opaque pointer, so the device must outlive the
 * archive's use of it.
 */
#include "office/zip_device.h"

#include <QIODevice>

namespace fondara {

namespace {

QIODevice& deviceOf(voidpf opaque)
{
    return *static_cast<QIODevice*>(opaque);
}

voidpf ZCALLBACK openDevice(voidpf opaque, const void*, int)
{
    // Name and mode are ignored, so the device must already be open; the non-null result tells
    // minizip that opening worked.
    return opaque;
}

uLong ZCALLBACK readDevice(voidpf opaque, voidpf, void* buffer, uLong size)
{
    const qint64 read = deviceOf(opaque).read(static_cast<char*>(buffer), qint64(size));
    // An error of -1 becomes 0 bytes, as the unsigned result cannot carry it.
    return read < 0 ? 0 : uLong(read);
}

uLong ZCALLBACK writeDevice(voidpf opaque, voidpf, const void* buffer, uLong size)
{
    const qint64 written = deviceOf(opaque).write(static_cast<const char*>(buffer), qint64(size));
    return written < 0 ? 0 : uLong(written);
}

ZPOS64_T ZCALLBACK tellDevice(voidpf opaque, voidpf)
{
    return ZPOS64_T(deviceOf(opaque).pos());
}

long ZCALLBACK seekDevice(voidpf opaque, voidpf, ZPOS64_T offset, int origin)
{
    QIODevice& device = deviceOf(opaque);
    qint64 base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = device.pos();
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = device.size();
    return device.seek(base + qint64(offset)) ? 0 : -1;
}

int ZCALLBACK closeDevice(voidpf, voidpf)
{
    // The device stays open, for its owner to close.
    return 0;
}

int ZCALLBACK deviceError(voidpf, voidpf)
{
    return 0;
}

} // namespace

zlib_filefunc64_def zipFunctionsOver(QIODevice& device)
{
    return {openDevice, readDevice,  writeDevice, tellDevice,
            seekDevice, closeDevice, deviceError, &device};
}

} // namespace fondara
