/*
 * Adds one building with its address, history, parcels and uses, and for the lowest numbers also
 * its measured areas. The running number decides the parish and the place within it; most other
 * details are drawn from the workshop's dice. The object row comes first because the other rows
 * carry its key, and the history comes before the areas, which read the year and the listing. The
 * dice are shared, so a draw added or moved here changes the draws that follow.
 */
#include "example/buildings.h"

#include "example/assessments.h"

#include "example/example.h"
#include "example/names.h"
#include "objects/tables/objects.h"
#include "shell/tables/libraries.h"

namespace fondara::example {

using namespace db;

namespace {

// The first two places in a parish get the first two types. Of the rest about half get the third
// type and the others one of the types after it, so there must be at least four.
const BuildingType& typeOf(Dice& dice, int placeInParish)
{
    const std::vector<BuildingType>& types = buildingTypes();
    if (placeInParish < 2)
        return types[placeInParish];
    return types[dice.percent(50) ? 2 : dice.between(3, int(types.size()) - 1)];
}

void addHistory(Workshop& shop, const Building& building, Row& object)
{
    Dice& dice = shop.dice;
    const bool isFirst = building.id == firstObject;
    const int built = dice.between(building.type.earliestYear, building.type.latestYear);
    // The first object is listed whatever its year, so that it can show the fields of a listed
    // building.
    const bool isListed = isFirst || built < 1900;
    // Building took up to 25 years before 1800 and up to 2 from then on: a start in 1750 ends by
    // 1775 at the latest.
    object.set(
        {{objekte.erbvon, built},
         {objekte.erbbis, built + dice.between(0, built < 1800 ? 25 : 2)},
         {objekte.denkmal, isListed},
         {objekte.bula_id, isListed ? building.parish.state : 1},
         {objekte.brandwert, dice.amount(3'000, building.type.isSacred ? 42'000 : 9'000) * 100},
         {objekte.bla_id, shop.entry(lib_blarten, "Keine Baulast")}});
    // The dice are thrown only for listed buildings other than the first. The entry "Abgelöst"
    // replaces the one set above.
    if (isFirst || (isListed && dice.percent(30))) {
        object.set({{objekte.staatskirchenvertrag, true},
                    {objekte.vertragsdatum, QDate(1994, 3, 15)},
                    {objekte.bla_id, shop.entry(lib_blarten, "Abgelöst")},
                    {objekte.ablsum, dice.amount(40'000, 260'000)},
                    {objekte.abljahr, dice.between(1996, 2012)}});
    }
    // Follows from the key and not from the dice: objects 17, 34 and so on are up for sale.
    if (building.id % 17 == 0) {
        object.set({{objekte.sperre, true},
                    {objekte.spg_id, shop.entry(lib_spg, "Verkauf vorgesehen")},
                    {objekte.gespsum, dice.amount(10'000, 50'000)},
                    {objekte.text_, "Der Kirchenvorstand berät über den Verkauf."}});
    }
    // Comes last, so that its category and text replace what was drawn or set before.
    if (isFirst) {
        object.set({{objekte.gkat_id, Gebaeudekategorie::A},
                    {objekte.text_, "Saalkirche aus Bruchstein mit eingezogenem Chor und Westturm. "
                                    "Kanzel und Altar stammen aus dem Barock."},
                    {objekte.text2, "Die letzte Baubegehung ergab Feuchteschäden am Dachfuß der "
                                    "Nordseite. Den Schlüssel hat das Pfarramt."}});
    }
}

void addLandRegister(Workshop& shop, const Building& building)
{
    Dice& dice = shop.dice;
    // Draws a number within the bounds and returns it as text; each call is a new draw.
    const auto number = [&](int low, int high) { return QString::number(dice.between(low, high)); };
    // Volume, section and parcel are drawn once, before the loop, because the parts belong
    // together: parcel 214 yields "214/1", "214/2" and so on. Sheet, size and coordinates are
    // drawn anew for each part.
    const QString volume = number(3, 40);
    const QString section = number(1, 18);
    const int parcel = dice.between(12, 380);
    const int parcels = building.id == firstObject ? 3 : dice.between(1, 2);
    for (int part = 1; part <= parcels; ++part) {
        shop.add(kataster, {{kataster.obj_id, building.id},
                            {kataster.gbband, volume},
                            {kataster.gbblatt, number(100, 1900)},
                            {kataster.gemark, building.parish.village},
                            {kataster.flur, section},
                            {kataster.flurstck, QString("%1/%2").arg(parcel).arg(part)},
                            {kataster.groesse, Decimal::fromUnits(dice.between(450, 1900))},
                            {kataster.alk, number(310'000, 319'999)},
                            {kataster.tk25, number(4020, 4630)},
                            {kataster.gkk_rw, number(3'540'000, 3'599'999)},
                            {kataster.gkk_hw, number(5'690'000, 5'749'999)}});
    }
}

void addUsage(Workshop& shop, const Building& building)
{
    const QStringList& uses = building.type.uses;
    int rest = 100;
    for (const QString& use : uses) {
        // Integer division keeps the shares in steps of five: 100 * 7 / 50 * 5 is 70, and of the
        // remaining 30, 30 * 7 / 50 * 5 is 20. The last use takes what is left, here 10, so the
        // sum is 100. It is recognised by its text, so that must not occur earlier in the list.
        const int share = use == uses.back() ? rest : rest * shop.dice.between(6, 8) / 50 * 5;
        shop.add(nutzung, {{nutzung.obj_id, building.id},
                           {nutzung.nua_id, shop.entry(lib_nua, use)},
                           {nutzung.anteilobj, Decimal::fromUnits(share)},
                           {nutzung.info, rest == 100 ? "Hauptnutzung" : ""}});
        // Lowered after the row is added, as the rest of 100 marks the first use as the main one.
        rest -= share;
    }
}

} // namespace

// With five objects per parish, number 7 is in the second parish at place 2, the third there. The
// number must stay below parishes times objects per parish.
Building addBuilding(Workshop& shop, const std::vector<Parish>& parishes, int number)
{
    Dice& dice = shop.dice;
    const int placeInParish = number % shop.scale.objectsPerParish;
    const Parish& parish = parishes[number / shop.scale.objectsPerParish];
    const BuildingType& type = typeOf(dice, placeInParish);
    const QString name = type.title + u' ' + (type.isSacred ? patron(dice) : parish.village);
    const QString sign = (*parish.technical)[sachbear.bezeich_sb].left(3).toUpper();
    // Among the seven entries for the category, 1 stands three times and 2 twice, which makes them
    // more frequent than 0 and 3.
    Row& object = shop.add(
        objekte, {{objekte.strue_id, parish.id},
                  {objekte.oa_id, shop.entry(lib_oa, type.title)},
                  {objekte.nua_id, shop.entry(lib_ofu, type.mainUse)},
                  {objekte.sb_id, parish.technical->key()},
                  {objekte.fsb_id, parish.financial->key()},
                  {objekte.identnr, QString("IM-%1").arg(20'001 + number)},
                  {objekte.az, QString("61-%1/%2").arg(100 + parish.id).arg(placeInParish + 1)},
                  {objekte.geb_id, 1001 + number},
                  {objekte.gkat_id, Gebaeudekategorie(dice.oneOf({0, 1, 1, 1, 2, 2, 3}))},
                  {objekte.objsb, name},
                  {objekte.wopla, parish.village},
                  {objekte.strasse, streetAndNumber(dice)},
                  {objekte.plz, parish.postcode},
                  {objekte.ort, parish.village},
                  {objekte.bula2_id, parish.state},
                  {objekte.gbe, shop.dayIn(shop.firstYear() - 1)},
                  {objekte.gbnke, sign},
                  {objekte.gbg, shop.dayBefore(shop.today, 20, 700)},
                  {objekte.gbnkg, sign},
                  {objekte.struep_id, parish.id},
                  {objekte.sbp_id, parish.technical->key()},
                  {objekte.fsbp_id, parish.financial->key()}});

    // Can be made only now, as it holds the key of the new row.
    const Building building{object.key(), type, parish};
    // The record is the object itself, so its key is passed twice. A parish address with key 0
    // gives no link.
    linkAddress(shop, parish.address.key(), Strukturebene::Objekt, building.id, building.id);
    addHistory(shop, building, object);
    addLandRegister(shop, building);
    addUsage(shop, building);
    // Numbers count from zero, so this covers exactly the first objectsInDetail buildings.
    if (number < shop.scale.objectsInDetail)
        addAreas(shop, building, object);
    return building;
}

} // namespace fondara::example
