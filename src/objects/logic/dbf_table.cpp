/*
 * Opens a .dbf table through shapelib, checks it as a whole before any field is read, and hands
 * out single fields as typed values. A field passes from bytesAt, which cuts it out of its record,
 * through textAt, which turns binary and memo contents into text, to parse, which reads that text
 * as the type asked for. The table handle, the decoder and the memo file are shared by these const
 * methods, which move the file position and the record buffer, so one DbfTable must not be read
 * from two threads at once.
 */
#include "objects/logic/dbf_table.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QtEndian>

#include <shapefil.h>

namespace fondara {

namespace {

using Unreadable = DbfTable::Unreadable;

/// shapelib gives the content of a .cpg file, or else the header's language driver as "LDID/3".
QByteArray encodingOf(const QByteArray& codePage)
{
    static const std::map<int, int> drivers{
        {0x00, 1252}, {0x01, 437},  {0x02, 850},  {0x03, 1252}, {0x0f, 437}, {0x10, 850},
        {0x57, 1252}, {0x58, 1252}, {0x59, 1252}, {0x64, 852},  {0x65, 866}, {0x66, 865},
        {0xc8, 1250}, {0xc9, 1251}, {0xca, 1254}, {0xcb, 1253},
    };
    int number = codePage.toInt();
    // An empty code page counts as driver 0 and so as 1252. "LDID/87" is driver 0x57 and gives
    // "windows-1252"; an unlisted driver leaves 0, and its "LDID/..." text is returned for the
    // constructor to reject.
    if (codePage.isEmpty() || codePage.startsWith("LDID/")) {
        const auto driver = drivers.find(codePage.mid(5).toInt());
        number = driver == drivers.end() ? 0 : driver->second;
    }
    // A name such as "UTF-8" is no number and passes through unchanged.
    if (number == 0)
        return codePage;
    return (number < 1000 ? "IBM" : "windows-") + QByteArray::number(number);
}

/// Reads "-12.5" exactly.
std::optional<Decimal> parseNumber(const QString& text)
{
    // Every part may be missing, so an empty text or a lone sign reads as 0. The limit of twelve
    // whole digits keeps the joined digits small enough for toLongLong.
    static const QRegularExpression form(R"(^([-+]?)(\d{0,12})(?:[.,](\d*))?$)");
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Pads or cuts the decimals to exactly Decimal::places digits, so that the joined digits are
    // already the scaled number. Surplus decimals are dropped, not rounded.
    const QString places = match.captured(3).leftJustified(Decimal::places, '0', true);
    return Decimal::fromScaled((match.captured(1) + match.captured(2) + places).toLongLong());
}

std::optional<Value> parse(const QString& text, Type type)
{
    if (type == Type::Text)
        return text;
    const QString word = text.trimmed().toUpper();
    if (type == Type::Date || type == Type::DateTime) {
        const QDate day = QDate::fromString(word, "yyyyMMdd");
        // An empty date or one of zeros alone means no date and gives an invalid QDate as the
        // value; other text that is no date is an error.
        if (!day.isValid() && word.count('0') != word.size())
            return std::nullopt;
        return type == Type::Date ? Value(day) : Value(day.startOfDay());
    }
    // A single letter decides a flag, and "?" counts as false. Anything else falls through to the
    // number below, where an empty field is 0 and thus false, and "1" is true.
    if (type == Type::Flag && word.size() == 1 && QString("TYJFN?").contains(word))
        return QString("TYJ").contains(word);

    const auto number = parseNumber(word);
    if (!number)
        return std::nullopt;
    if (type == Type::Flag)
        return !number->isZero();
    if (type == Type::Integer) {
        const qint64 units = number->roundedUnits();
        // A number too large for int is refused rather than wrapped round.
        return std::in_range<int>(units) ? std::optional<Value>(int(units)) : std::nullopt;
    }
    return type == Type::Money ? Value(Money::roundedFrom(*number)) : Value(*number);
}

/// Currency fields count ten-thousandths.
QString currencyText(qint64 scaled)
{
    // The sign is written apart because the whole part of a small negative amount is 0 and would
    // lose it: -5 gives "-0.0005" and -12345 gives "-1.2345".
    return QString("%1%2.%3")
        .arg(scaled < 0 ? "-" : "")
        .arg(qAbs(scaled / 10'000))
        .arg(qAbs(scaled % 10'000), 4, 10, QChar('0'));
}

Unreadable damagedRow(int row, const QString& field)
{
    return {QString("Satz %1 ist im Feld %2 beschädigt.").arg(row + 1).arg(field)};
}

} // namespace

struct DbfTable::File
{
    // The deleter closes the table, also when the constructor throws after opening it.
    std::unique_ptr<DBFInfo, decltype(&DBFClose)> table{nullptr, DBFClose};
    QStringDecoder decoder;
    QFile memos;
};

QString findFile(const QString& folder, const QString& name)
{
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
        if (file.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return file.filePath();
    }
    return {};
}

DbfTable::DbfTable(const QString& path) : m_file(std::make_unique<File>())
{
    m_file->table.reset(DBFOpen(QFile::encodeName(path), "rb"));
    DBFInfo* table = m_file->table.get();
    if (!table || table->nFields == 0)
        throw Unreadable{"Sie ist keine lesbare Tabelle."};
    const QFileInfo file(path);
    // The size the header promises is worked out in 64 bits, so that many long records cannot
    // overflow it. A file cut short is refused here instead of failing in the middle of an import.
    if (file.size() < table->nHeaderLength + qint64(table->nRecords) * table->nRecordLength)
        throw Unreadable{"Sie ist unvollständig."};

    const QByteArray encoding = encodingOf(QByteArray(DBFGetCodePage(table)).trimmed());
    // Stateless, so that an incomplete character at the end of one field does not spill into the
    // next one decoded.
    m_file->decoder = QStringDecoder(encoding.constData(), QStringDecoder::Flag::Stateless);
    if (!m_file->decoder.isValid())
        throw Unreadable{"Ihr Zeichensatz " + QString::fromLatin1(encoding) + " ist unbekannt."};

    for (int column = 0; column < table->nFields; ++column) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        DBFGetFieldInfo(table, column, name, nullptr, nullptr);
        m_names << m_file->decoder(QByteArray(name));
    }

    // The .fpt file is tried first, and the .dbt file only if that did not open. A table without
    // either still opens; the lack is reported when a memo is first read.
    for (const char* extension : {".fpt", ".dbt"}) {
        if (!m_file->memos.isOpen()) {
            m_file->memos.setFileName(findFile(file.path(), file.completeBaseName() + extension));
            if (m_file->memos.exists())
                m_file->memos.open(QIODevice::ReadOnly);
        }
    }
}

// Defined here because File is incomplete in the header, and unique_ptr needs the whole type to
// delete it.
DbfTable::~DbfTable() = default;

int DbfTable::rowCount() const
{
    return DBFGetRecordCount(m_file->table.get());
}

bool DbfTable::isDeleted(int row) const
{
    return DBFIsRecordDeleted(m_file->table.get(), row);
}

Value DbfTable::value(int row, int column, Type type) const
{
    if (const auto parsed = parse(textAt(row, column), type))
        return *parsed;
    throw damagedRow(row, m_names[column]);
}

QByteArray DbfTable::bytesAt(int row, int column) const
{
    DBFInfo* table = m_file->table.get();
    // The record lies in a buffer of shapelib that the next read may overwrite, so the return
    // below copies the field out of it.
    const char* record = DBFReadTuple(table, row);
    const int offset = table->panFieldOffset[column];
    const int size = table->panFieldSize[column];
    // The field widths come from the file's header and could reach past the end of the record.
    if (!record || offset + size > table->nRecordLength)
        throw damagedRow(row, m_names[column]);
    return {record + offset, size};
}

/// shapelib knows only the fields that are stored as text, so the binary ones are read here.
QString DbfTable::textAt(int row, int column) const
{
    QByteArray bytes = bytesAt(row, column);
    const char type = DBFGetNativeFieldType(m_file->table.get(), column);
    const char* raw = bytes.constData();
    // The size is tested along with the type letter in these branches; a field of another width is
    // taken as text further down.
    if (type == 'I' && bytes.size() == 4)
        return QString::number(qFromLittleEndian<qint32>(raw));
    if (type == 'Y' && bytes.size() == 8)
        return currencyText(qFromLittleEndian<qint64>(raw));
    // A NaN becomes "nan", which parseNumber refuses, so value reports the field as damaged.
    if (type == 'B' && bytes.size() == 8)
        return QString::number(qFromLittleEndian<double>(raw), 'f', Decimal::places);
    if (type == 'T' && bytes.size() == 8) {
        // Blanks mean no date and must be caught before they are read as a day number. Only the
        // first four bytes, a Julian day, are used; the time of day is not read.
        const qint32 day = bytes.trimmed().isEmpty() ? 0 : qFromLittleEndian<qint32>(raw);
        return day == 0 ? QString() : QDate::fromJulianDay(day).toString("yyyyMMdd");
    }
    if (type == 'M') {
        // A block number is binary in a field of four bytes and otherwise written in digits. A
        // blank field gives block 0, which memoAt answers with an empty text.
        const bool isBinary = bytes.size() == 4 && !bytes.trimmed().isEmpty();
        return m_file->decoder(
            memoAt(isBinary ? qFromLittleEndian<quint32>(raw) : bytes.trimmed().toUInt()));
    }
    while (bytes.endsWith(' ') || bytes.endsWith('\0'))
        bytes.chop(1);
    // Texts keep their leading blanks; the other types lose them.
    return m_file->decoder(type == 'C' ? bytes : bytes.trimmed());
}

QByteArray DbfTable::memoAt(qint64 block) const
{
    if (block == 0)
        return {};
    QFile& memos = m_file->memos;
    const auto read = [&](qint64 position, qint64 size) {
        // Testing the bounds before reading keeps a damaged length from asking for a huge buffer
        // or giving a short result.
        if (!memos.isOpen() || size < 0 || position + size > memos.size() || !memos.seek(position))
            throw Unreadable{"Ihre Memodatei fehlt oder ist beschädigt."};
        return memos.read(size);
    };
    constexpr int headSize = 8;

    // An .fpt file names the size of its blocks, and each memo begins with its kind and length.
    if (memos.fileName().endsWith(".fpt", Qt::CaseInsensitive)) {
        // With blocks of 64 bytes, memo 10 starts at 640, has its length at 644 and its text from
        // 648.
        const qint64 start = block * qFromBigEndian<quint16>(read(6, 2).constData());
        return read(start + headSize, qFromBigEndian<quint32>(read(start + 4, 4).constData()));
    }

    // In a .dbt file a memo either begins with a mark and its length, or ends with a mark.
    constexpr int blockSize = 512;
    const qint64 start = block * blockSize;
    if (read(start, 1) == "\xff") {
        // The stored length includes the eight bytes of the head: 20 means 12 bytes of text. One
        // below 8 turns negative and is refused by read.
        const qint64 length = qFromLittleEndian<quint32>(read(start + 4, 4).constData());
        return read(start + headSize, length - headSize);
    }
    QByteArray text;
    // The test for the mark has moved the position on by one byte, so it is set back. The text
    // ends at the byte 0x1a or at the end of the file.
    memos.seek(start);
    for (char byte = 0; memos.getChar(&byte) && byte != '\x1a';)
        text += byte;
    return text;
}

} // namespace fondara
