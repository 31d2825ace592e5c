/*
 * Checks the take-over of objects from DBF tables in another folder. write puts table files into a
 * temporary folder, import compares them with the store and gives the numbers of the objects
 * added, and the tests then read the store. A failure gives a message instead and adds no object.
 */
#include "objects/logic/object_import.h"

#include "objects/tables/objects.h"
#include "support/data_test.h"
#include "support/dbf_files.h"

#include <QtEndian>

namespace fondara {
namespace {

using namespace db;

// The code page marks decide how text is read: \x81 is ü under the first, \x80 is € under the
// second.
constexpr char dos850 = 2;
constexpr char windows1252 = 3;

class ObjectImportTest : public DataTest
{
protected:
    ObjectImportTest() { write("SYSID.DBF", dbf(0, {{"ID", 'N', 3}}, {})); }

    void write(const QString& name, const QByteArray& content)
    {
        QFile file(outside.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    Result<std::vector<int>> import() { return fremdObjektAbgleich(*store, outside.path()); }

    QTemporaryDir outside;
};
ON_BOTH_ENGINES(ObjectImportTest);

TEST_P(ObjectImportTest, OnlyUnknownLiveObjectsAreTakenOver)
{
    store->insert(objekte, {{objekte.objnr, 3}, {objekte.objsb, "bekannt"}});
    // The first value of a record is its deletion mark: the star drops object 4. Number 0 and the
    // second 40 are skipped too, object 3 keeps its text, and asterisks in a number field do not
    // stop the import. The record of object 7 ends after its number and leaves the rest at
    // defaults.
    write("OBJEKTE.DBF", dbf(dos850,
                             {{"OBJNR", 'N', 5},
                              {"OBJSB", 'C', 20},
                              {"FREMD", 'N', 3},
                              {"BRANDWERT", 'N', 12},
                              {"DENKMAL", 'L', 1},
                              {"DATUM1", 'D', 8}},
                             {{" ", "    3", "anders"},
                              {"*", "    4", "gel\x94scht"},
                              {" ", "    0", "ohne Nummer"},
                              {" ", "   40", "K\x81sterhaus", "***", " -1234.56", "T", "19991231"},
                              {" ", "   40", "doppelt"},
                              {" ", "    7"}}));
    EXPECT_EQ(*import(), std::vector({40, 7}));
    EXPECT_EQ(*import(), std::vector<int>());

    const auto all = store->list(from(objekte).orderBy({objekte.objnr}), objekte.objsb,
                                 objekte.brandwert, objekte.denkmal, objekte.datum1);
    EXPECT_EQ(all, (decltype(all){{"bekannt", 0_eur, false, {}},
                                  {"", 0_eur, false, {}},
                                  {"Küsterhaus", -1234.56_eur, true, {1999, 12, 31}}}));
    // New numbers go on from the highest one taken over, 40.
    EXPECT_EQ(store->insert(objekte), 41);
}

TEST_P(ObjectImportTest, BinaryFieldsAndMemosAreRead)
{
    write("objekte.dbf",
          dbf(windows1252, {{"OBJNR", 'I', 4}, {"ABLSUM", 'Y', 8}, {"TEXT", 'M', 4}},
              {{" ", littleEndian(300), littleEndian(qint64(-5'050)), littleEndian(8)}}));
    // A memo field without its memo file makes the import fail; the same table is read once the
    // file is there.
    EXPECT_TRUE(import().message().contains("Memodatei"));

    write("objekte.fpt", QByteArray::fromHex("0000000900000040").leftJustified(512, 0)
                             + QByteArray::fromHex("0000000100000005") + "5 \x80\r\nrest");
    ASSERT_TRUE(import());
    // The currency field counts ten-thousandths: -5050 is -0.505, rounded to -0.51. The memo ends
    // after five bytes, before "rest".
    EXPECT_EQ(store->one(from(objekte), objekte.objnr, objekte.ablsum, objekte.text_),
              std::tuple(300, -0.51_eur, "5 €\r\n"));
}

TEST_P(ObjectImportTest, ADamagedFileImportsNothing)
{
    // A folder without an object table is no failure and gives an empty list.
    EXPECT_EQ(*import(), std::vector<int>());

    const std::vector<DbfField> fields{{"OBJNR", 'N', 5}, {"GBE", 'D', 8}};
    const QByteArray sound = dbf(windows1252, fields, {{" ", "1"}, {" ", "2"}});
    // Each case overwrites the file of the last. In the third, 31 February stands in record 2, and
    // the count at the end shows that the readable record 1 was not kept either.
    for (const auto& [content, reason] : std::vector<std::pair<QByteArray, QString>>{
             {"no table", "keine lesbare Tabelle"},
             {sound.chopped(3), "unvollständig"},
             {dbf(windows1252, fields, {{" ", "1"}, {" ", "2", "20260231"}}), "Satz 2"},
             {dbf(windows1252, {{"NR", 'N', 5}}, {{" ", "1"}}), "OBJNR"},
             {dbf(0x7f, fields, {{" ", "1"}}), "Zeichensatz"}}) {
        write("objekte.dbf", content);
        const QString message = import().message();
        EXPECT_TRUE(message.contains("objekte.dbf") && message.contains(reason))
            << message.toStdString();
    }
    EXPECT_EQ(store->count(objekte), 0);
}

} // namespace
} // namespace fondara
