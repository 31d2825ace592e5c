/*
 * Builds the panel that edits the page, the chosen band and the chosen element of a design, and
 * checks what is typed there. A box is bound to two functions: one reads the current value from
 * the Design, the other puts a new value back through its change methods, so that an edit can be
 * undone. The functions look up the choice each time they run, so the same boxes serve whichever
 * band or element is chosen. Expressions and formats are checked, and a fault is reported in a
 * message box. A picture comes from a file dialog and reaches the element by the same change
 * methods.
 */
#include "evaluations/ui/designer/property_panel.h"

#include "desktop/placed_file.h"
#include "evaluations/ui/designer/design.h"
#include "framework/controls/lists.h"
#include "framework/forms.h"

#include <QFileDialog>
#include <QImageReader>

namespace fondara {

using namespace report;

namespace {

/// A length in millimetres or a size in points, as a box edits it.
Decimal exact(double value)
{
    // Rounds to the nearest value that a Decimal holds, where a cast would cut off. At a scale of
    // 100, say, 0.29 * 100 is slightly less than 29 in a double; the cast would give 28, llround
    // gives 29.
    return Decimal::fromScaled(std::llround(value * Decimal::scale));
}

double approximate(const Decimal& value)
{
    // The cast comes before the division, so the places after the point are kept.
    return double(value.scaled()) / Decimal::scale;
}

constexpr Mask millimetres = "999.9";

bool showsText(const Element* element)
{
    // False without an element, so the conditions built on it need no null test of their own.
    return element && (element->kind == ElementKind::Text || element->kind == ElementKind::Field);
}

QString kindName(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Text:
        return "Text";
    case ElementKind::Field:
        return "Feld";
    case ElementKind::Line:
        return "Linie";
    case ElementKind::Box:
        return "Rahmen";
    case ElementKind::Picture:
        return "Bild";
    }
    return {};
}

} // namespace

Item PropertyPanel::layout()
{
    // The functions below capture d by reference and are called after layout() has returned. That
    // works because d is itself a reference: what they refer to is the Design and not a local of
    // this method. Helpers that are locals, such as isLabel and fault, have to be captured by
    // value instead. The Design must live as long as the boxes do.
    Design& d = m_design;
    const auto hasElement = [&d] { return d.element() != nullptr; };
    const auto isField = [&d] { return d.element() && d.element()->kind == ElementKind::Field; };
    const auto hasText = [&d] { return showsText(d.element()); };
    const auto isPicture = [&d] {
        return d.element() && d.element()->kind == ElementKind::Picture;
    };
    const auto isGroupChosen = [&d] { return isGroupBand(d.band()); };

    // One element property: what the box shows, and how a new value goes in.
    const auto number = [&d](double Element::*member, double least) {
        // Without an element the box gets a default Decimal, and a new value goes nowhere, since
        // changeElement does nothing then.
        return Binding(
            [&d, member] { return d.element() ? exact(d.element()->*member) : Decimal(); },
            [&d, member, least](const Decimal& value) {
                // A value under the least one is raised to it: with 0 as the least, -3 goes in as
                // 0.
                d.changeElement([&](Element& element) {
                    element.*member = std::max(least, approximate(value));
                });
            });
    };
    // The pointer to member says which flag is meant, so that one helper serves them all. Without
    // an element the flag reads as false.
    const auto flag = [&d](bool Element::*member) {
        return Binding([&d, member] { return d.element() && d.element()->*member; },
                       [&d, member](bool value) {
                           d.changeElement([&](Element& element) { element.*member = value; });
                       });
    };
    // The same for a flag of the font, which lies one level deeper in the element.
    const auto fontFlag = [&d](bool Font::*member) {
        return Binding([&d, member] { return d.element() && d.element()->font.*member; },
                       [&d, member](bool value) {
                           d.changeElement([&](Element& element) { element.font.*member = value; });
                       });
    };

    const Choices sources([&d] {
        // The empty entry is what the box shows when the content is not a plain name, for example
        // a longer expression.
        std::vector<Choice> all{{"", QString()}};
        for (const QString& name : d.names())
            all.push_back({name, name});
        return all;
    });
    const Choices families([&d] {
        QStringList names = {"Noto Sans", "Noto Serif", "Noto Sans Mono", "DejaVu Sans"};
        // A layout can use a font outside these four. It joins the list while its element is
        // chosen, so that the box has an entry for it.
        if (d.element() && !names.contains(d.element()->font.family))
            names << d.element()->font.family;
        std::vector<Choice> all;
        for (const QString& name : names)
            all.push_back({name, name});
        return all;
    });
    // These are suggestions: other number masks pass acceptsFormat as well.
    const Choices formats{{"99,999,999.99", QString("99,999,999.99")},
                          {"999,999,999", QString("999,999,999")},
                          {"9,999.9", QString("9,999.9")},
                          {"date", QString("date")}};

    // The grid of a label layout, shown only for one.
    const auto isLabel = [&d] { return d.layout().kind == LayoutKind::Label; };
    // The object name follows from the member: columns gives spnEtikettSpalten, anything else
    // spnEtikettZeilen. A third count would need its own case here, or two spinners would share a
    // name. The count starts at 1, so the grid cannot be set to no rows or columns here.
    const auto labelCount = [&d, isLabel](int LabelGrid::*member, int most) -> Spinner& {
        return spinner(member == &LabelGrid::columns ? "spnEtikettSpalten" : "spnEtikettZeilen",
                       Binding([&d, member] { return d.layout().labels.*member; },
                               [&d, member](int count) {
                                   d.change([&](Layout& layout) { layout.labels.*member = count; });
                               }),
                       1, most)
            .visibleIf(isLabel);
    };
    const auto labelSize = [&d, isLabel](double LabelGrid::*member,
                                         const QString& name) -> InputBox& {
        return numBox(name,
                      Binding([&d, member] { return exact(d.layout().labels.*member); },
                              [&d, member](const Decimal& size) {
                                  // A side of a label cannot be set below 5 mm: 3.5 goes in as 5.
                                  d.change([&](Layout& layout) {
                                      layout.labels.*member = std::max(5.0, approximate(size));
                                  });
                              }),
                      millimetres)
            .visibleIf(isLabel);
    };

    InputBox& title =
        textBox("txtTitel", Binding([&d] { return d.layout().title; },
                                    [&d](const QString& title) {
                                        d.change([&](Layout& layout) { layout.title = title; });
                                    }));
    CheckBox& landscape =
        checkBox("chkQuerformat", "Querformat",
                 Binding([&d] { return d.layout().page.landscape; },
                         [&d](bool landscape) {
                             d.change([&](Layout& layout) { layout.page.landscape = landscape; });
                         }));
    Label& bandShown = label("lblBand", {}).textFrom([&d] {
        return d.band() ? bandCaption(d.layout(), *d.band()) : QString();
    });
    InputBox& bandHeight =
        numBox("txtBandHoehe",
               Binding([&d] { return d.band() ? exact(d.band()->height) : Decimal(); },
                       [&d](const Decimal& height) {
                           // Zero is a valid height; a negative one is raised to it. Unlike
                           // addElement, this does not look at the elements, so a band can be made
                           // lower than what it holds.
                           d.changeBand([&](Band& band) {
                               band.height = std::max(0.0, approximate(height));
                           });
                       }),
               millimetres)
            .editableIf([&d] { return d.band() != nullptr; });
    InputBox& groupExpression =
        textBox("txtGruppenAusdruck",
                Binding(
                    [&d] {
                        // The group number is used as an index right away, so the test for a group
                        // band has to come first. It also covers the case that no band is chosen.
                        return isGroupBand(d.band()) ? d.layout().groups[d.band()->group].expression
                                                     : QString();
                    },
                    [&d](const QString& expression) {
                        if (!isGroupBand(d.band()))
                            return;
                        const int group = d.band()->group;
                        // Goes through change() and not changeBand(), because the expression
                        // belongs to the group in the layout and not to its header or footer band.
                        // Blanks at the ends are dropped.
                        d.change([&](Layout& layout) {
                            layout.groups[group].expression = expression.trimmed();
                        });
                    }))
            .check(
                [this](const Value& value) { return acceptsGroupExpression(value.as<QString>()); })
            .editableIf(isGroupChosen);

    Label& kind = label("lblArt", {}).textFrom([&d] {
        return d.element() ? kindName(d.element()->kind) : QString("(keines gewählt)");
    });
    ComboBox& source =
        comboBox("cboQuelle",
                 Binding(
                     [&d] {
                         // Only content that is exactly one of the names is shown here, upper and
                         // lower case included. Other content gives the empty entry and is edited
                         // in the box below.
                         const Element* element = d.element();
                         return element && d.names().contains(element->content) ? element->content
                                                                                : QString();
                     },
                     [&d](const QString& name) {
                         // Picking the empty entry changes nothing, so it cannot wipe out an
                         // expression.
                         if (name.isEmpty())
                             return;
                         // A column brings the format and the alignment of its kind of value.
                         const std::optional<Type> type = d.typeOf(name);
                         // A name without a known type equals none of these, so it is treated like
                         // a text.
                         const bool isAmount = type == Type::Money || type == Type::Decimal;
                         const bool isDate = type == Type::Date || type == Type::DateTime;
                         // Content, format and alignment go in with one call, so one undo takes
                         // back all three. pnBudget, which is Money, gets 99,999,999.99 at the
                         // right; pdDate gets date at the left; pcKonto gets an empty format at
                         // the left. A format or alignment set by hand before is replaced.
                         d.changeElement([&](Element& element) {
                             element.content = name;
                             element.format = isAmount ? "99,999,999.99" : isDate ? "date" : "";
                             element.align = isAmount ? Align::Right : Align::Left;
                         });
                     }),
                 sources)
            .editableIf(isField);
    // Holds the wording of a text element or the expression of a field; the check tests only the
    // latter.
    InputBox& content =
        textBox("txtInhalt",
                Binding([&d] { return d.element() ? d.element()->content : QString(); },
                        [&d](const QString& content) {
                            d.changeElement([&](Element& element) { element.content = content; });
                        }))
            .check([this](const Value& value) { return acceptsContent(value.as<QString>()); })
            .editableIf(hasText);
    // An empty result has two meanings: the expression is in order, or the element is not a field.
    // The label below therefore asks for the kind itself before it says that all is well.
    const auto fault = [&d] {
        if (!d.element() || d.element()->kind != ElementKind::Field)
            return QString();
        return d.checkExpression(d.element()->content);
    };
    Label& checked =
        label("lblPruefung", {})
            .textFrom([&d, fault] {
                if (!d.element() || d.element()->kind != ElementKind::Field)
                    return QString();
                // The expression is parsed anew each time the text or the colour is asked for. So
                // the label also judges content that never went through the box, such as that of a
                // layout just opened.
                const QString found = fault();
                return found.isEmpty() ? QString("Der Ausdruck ist in Ordnung.") : found;
            })
            .colour([fault] { return fault().isEmpty() ? QColor() : QColor(Qt::red); })
            .wrapped();
    ComboBox& family =
        comboBox("cboSchrift",
                 Binding([&d] { return d.element() ? d.element()->font.family : QString(); },
                         [&d](const QString& family) {
                             d.changeElement(
                                 [&](Element& element) { element.font.family = family; });
                         }),
                 families)
            .chars(11)
            .editableIf(hasText);
    InputBox& size =
        numBox("txtGroesse",
               Binding([&d] { return d.element() ? exact(d.element()->font.size) : Decimal(); },
                       [&d](const Decimal& size) {
                           // Sizes stay between 4 and 72 points: 2 becomes 4, and 100 becomes 72.
                           d.changeElement([&](Element& element) {
                               element.font.size = std::clamp(approximate(size), 4.0, 72.0);
                           });
                       }),
               "99.9")
            .editableIf(hasText);
    ComboBox& align =
        comboBox("cboAusrichtung",
                 Binding([&d] { return d.element() ? d.element()->align : Align::Left; },
                         [&d](Align align) {
                             d.changeElement([&](Element& element) { element.align = align; });
                         }),
                 {{"Links", Align::Left}, {"Mitte", Align::Center}, {"Rechts", Align::Right}})
            .chars(11)
            .editableIf(hasText);
    // A number mask such as "99,999,999.99", "date", or empty for the value's own text.
    CboQFill& format =
        (*new CboQFill("cboFormat",
                       Binding([&d] { return d.element() ? d.element()->format : QString(); },
                               [&d](const QString& format) {
                                   // Trimmed just as acceptsFormat does before its test, so that
                                   // the text stored is the text that was tested.
                                   d.changeElement([&](Element& element) {
                                       element.format = format.trimmed();
                                   });
                               }),
                       formats))
            .check([this](const Value& value) { return acceptsFormat(value.as<QString>()); })
            .editableIf(isField);
    format.setMinimumContentsLength(9);

    // Boxes for an element stay in place when none is chosen and only lose their editing; the
    // label grid is hidden for other kinds of layout. The stretch at the end takes the spare
    // height, so the groups stay together at the top.
    return VBox{
        fondara::Group("Seite",
                       Fields{
                           {"Titel", title, {}, landscape},
                           {"Etiketten je Zeile", labelCount(&LabelGrid::columns, 10), "Zeilen",
                            labelCount(&LabelGrid::rows, 40)},
                           {"Etikett breit", labelSize(&LabelGrid::labelWidth, "txtEtikettBreite"),
                            "hoch", labelSize(&LabelGrid::labelHeight, "txtEtikettHoehe")},
                       }),
        fondara::Group("Band",
                       Fields{
                           {"Band", bandShown, "Höhe", bandHeight},
                           {"Gruppe nach", groupExpression},
                       }),
        fondara::Group(
            "Element",
            Fields{
                {"Art",
                 HBox{kind, stretch,
                      button("cmdBildLaden", "Bild \\<wählen...", [this] { choosePicture(); })
                          .enabledIf(isPicture)}},
                {"Spalte/Variable", source},
                {"Inhalt", content},
                {{}, checked},
                {"Links",
                 numBox("txtX", number(&Element::x, 0), millimetres).editableIf(hasElement), "Oben",
                 numBox("txtY", number(&Element::y, 0), millimetres).editableIf(hasElement)},
                {"Breite",
                 numBox("txtBreite", number(&Element::width, 0), millimetres)
                     .editableIf(hasElement),
                 "Höhe",
                 numBox("txtHoehe", number(&Element::height, 0), millimetres)
                     .editableIf(hasElement)},
                {"Schrift", family, "Größe", size},
                {"Ausrichtung", align, "Format", format},
                {{},
                 HBox{checkBox("chkFett", "Fett", fontFlag(&Font::bold)).enabledIf(hasText),
                      checkBox("chkKursiv", "Kursiv", fontFlag(&Font::italic)).enabledIf(hasText),
                      checkBox("chkWachsen", "Mitwachsen", flag(&Element::grow)).enabledIf(hasText),
                      checkBox("chkRahmen", "Rahmen", flag(&Element::border)).enabledIf(hasText),
                      stretch}},
            }),
        stretch,
    };
}

bool PropertyPanel::acceptsContent(const QString& content)
{
    // A text element may say anything. Without an element there is nothing to test, so that passes
    // too.
    if (!m_design.element() || m_design.element()->kind != ElementKind::Field)
        return true;
    const QString fault = m_design.checkExpression(content);
    if (fault.isEmpty())
        return true;
    m_form.app().msgBox(fault, box::exclamation);
    return false;
}

bool PropertyPanel::acceptsFormat(const QString& format)
{
    // Passes the empty text, date, and masks made of nines: 9,999.9 and .99 match, while 99. and
    // Date do not. Commas may stand anywhere between the first 9 and the point, as their grouping
    // is not tested. Being static, the pattern is built once and not at each check.
    static const QRegularExpression mask(R"(^(date|9[9,]*(\.9+)?|\.9+)?$)");
    if (mask.match(format.trimmed()).hasMatch())
        return true;
    m_form.app().msgBox("»" + format.trimmed()
                            + "« ist kein Format: eine Zahlenmaske wie 99,999,999.99, date für "
                              "ein Datum, oder leer für den Wert, wie er ist.",
                        box::exclamation);
    return false;
}

bool PropertyPanel::acceptsGroupExpression(const QString& expression)
{
    // Tested whatever element is chosen, since the expression belongs to the group. An empty one
    // is refused too, because checkExpression reports it as a fault.
    const QString fault = m_design.checkExpression(expression);
    if (fault.isEmpty())
        return true;
    m_form.app().msgBox(fault, box::exclamation);
    return false;
}

void PropertyPanel::choosePicture()
{
    // exec() returns only when the dialog is closed; after a cancel the element keeps the picture
    // it has.
    QFileDialog dialog(&m_form, m_form.app().getCaption("Bild auswählen"), {},
                       "Bilder (*.png *.jpg *.jpeg *.bmp *.gif)");
    dialog.setObjectName("dlgBild");
    // One existing file can be picked, so the first of the selected files is the only one. The
    // result of loadPicture is not needed, since it reports a failure itself.
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        loadPicture(dialog.selectedFiles().first());
}

// The picture is read completely before the design is touched, so after a failure the old picture
// stays and no step is recorded.
bool PropertyPanel::loadPicture(const QString& path)
{
    // The picture goes into the layout, which holds at most a few megabytes.
    constexpr qint64 largestPicture = 64 << 20;
    // The limit is 64 << 20 = 67,108,864 bytes. The file is declared before the reader because the
    // reader only borrows its device, and locals are destroyed in reverse order; the file has to
    // last until the reader is done.
    desktop::PlacedFile file(path, largestPicture, desktop::Link::Followed);
    QImageReader reader(&file.device());
    // Has to be set before read(), which then turns or mirrors the image as its metadata says, as
    // with a photo taken upright.
    reader.setAutoTransform(true);
    // A file that did not open and one that cannot be decoded both end as a null image, so one
    // test covers both. The message then tells them apart by isOpen(): the reader explains a
    // decoding fault, the file explains why it did not open.
    const QImage picture = file.isOpen() ? reader.read() : QImage();
    if (picture.isNull()) {
        m_form.app().msgBox("Das Bild »" + QFileInfo(path).fileName()
                                + "« kann nicht gelesen werden: "
                                + (file.isOpen() ? reader.errorString() : file.notice()),
                            box::exclamation);
        return false;
    }
    // By way of changeElement, so that undo() brings the previous picture back.
    m_design.changeElement([&](Element& element) { element.picture = picture; });
    return true;
}

} // namespace fondara
