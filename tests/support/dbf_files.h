/*
 * Builds a .dbf table in memory: a 32-byte header, one 32-byte descriptor per field, a carriage
 * return, then fixed-width rows.
 */
#pragma once

// The bytes of the .dbf tables that another program would write.

#include <QByteArrayList>
#include <QtEndian>

#include <vector>

namespace fondara {

struct DbfField
{
    const char* name;
    char type;
    int size;
};

template<class T>
QByteArray littleEndian(T number)
{
    number = qToLittleEndian(number);
    return {reinterpret_cast<const char*>(&number), sizeof number};
}

/// The first cell of a row is its deletion mark.
inline QByteArray dbf(char languageDriver, const std::vector<DbfField>& fields,
                      const std::vector<QByteArrayList>& rows)
{
    QByteArray descriptors;
    int rowSize = 1;
    for (const DbfField& field : fields) {
        descriptors += (QByteArray(field.name).leftJustified(11, 0) + field.type + QByteArray(4, 0)
                        + char(field.size))
                           .leftJustified(32, 0);
        rowSize += field.size;
    }
    // The header length counts these 32 bytes, the descriptors and the carriage return: two fields
    // give 33 + 64 = 97, the offset of the first row.
    QByteArray file =
        ("\x03\x7e\x01\x01" + littleEndian(qint32(rows.size()))
         + littleEndian(qint16(33 + descriptors.size())) + littleEndian(qint16(rowSize)))
            .leftJustified(32, 0);
    file[29] = languageDriver;
    file += descriptors + '\r';
    for (const QByteArrayList& row : rows) {
        file += row[0];
        // Cell i + 1 belongs to field i, and a missing cell becomes blanks. Padding does not
        // shorten, so a cell longer than its field would shift all that follows.
        for (size_t i = 0; i < fields.size(); ++i)
            file += row.value(qsizetype(i) + 1).leftJustified(fields[i].size, ' ');
    }
    return file;
}

} // namespace fondara
