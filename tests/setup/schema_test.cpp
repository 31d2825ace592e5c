#include "store/workspace.h"
#include "support/test_installation.h"

namespace fondara {
namespace {

/// A value that is not the empty one, and fits the narrowest column.
Value sampleOf(Type type)
{
    const QDate day(2026, 2, 3);
    switch (type) {
    case Type::Integer:
        return 4711;
    case Type::Flag:
        return true;
    case Type::Money:
        return 12.34_eur;
    case Type::Decimal:
        return 5_dec;
    case Type::Date:
        return day;
    case Type::DateTime:
        return QDateTime(day, QTime(4, 5, 6));
    case Type::Text:
        break;
    }
    return QString("ä");
}

class SchemaTest : public EngineTest
{
protected:
    SchemaTest()
    {
        workspace.attach(Place::Program, site.openProgram());
        workspace.attach(Place::Data, site.openData());
        workspace.attach(Place::Local, Store::create(Location::ofLocal(folder()), Place::Local));
    }

    /// Stores a row with every column filled, and reads the relation while that row is there.
    void storeThrough(Cursor& cursor, const Table& table)
    {
        Store& store = workspace.store(table.place());
        Assignments values;
        for (const Field* field : table.fields() | std::views::drop(1))
            values.push_back(Assignment::untyped(*field, sampleOf(field->type())));
        cursor.append(values);
        ASSERT_TRUE(cursor.store());

        const Row stored = store.find(table, cursor.key()).value();
        for (const Assignment& value : values)
            EXPECT_EQ(stored.value(*value.field), sampleOf(value.field->type()));
        cursor.refreshRow(stored.key());
        EXPECT_EQ(store.remove(table, stored.key()), 1);
    }

    TestInstallation site{folder(), engine()};
    Selection selection;
    Workspace workspace{selection};
};
ON_BOTH_ENGINES(SchemaTest);

TEST_P(SchemaTest, EveryRelationOpensAndEveryUpdatableOneStores)
{
    ASSERT_GT(allRelations().size(), 100U);
    for (const Relation* relation : allRelations()) {
        SCOPED_TRACE(relation->name().toStdString());
        try {
            Cursor& cursor = workspace.open(*relation);
            if (relation->baseTable())
                storeThrough(cursor, *relation->baseTable());
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

TEST(Schema, NoNameIsDeclaredTwice)
{
    for (const Relation* relation : allRelations()) {
        SCOPED_TRACE(relation->name().toStdString());
        EXPECT_EQ(findRelation(relation->name()), relation);
        for (const Field* field : relation->fields())
            EXPECT_EQ(relation->findField(field->name()), field) << qPrintable(field->name());
    }
}

} // namespace
} // namespace fondara
