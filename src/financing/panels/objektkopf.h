#pragma once

#include "framework/controls/control.h"
#include "framework/layout.h"

class QBoxLayout;

namespace fondara {

class InputBox;
class Label;

/// The header panel of the data forms: the object `nObjId`, and below it the current rows of
/// `projektev` and `vbgbma`, which are the form's to position.
class Objektkopf : public ControlOf<Objektkopf, QWidget>
{
public:
    /// How far down it goes.
    enum class Shows { Object, Project, Section };

    Objektkopf(App& app, Shows shows);

    /// The clerk can change the project's number and title.
    Objektkopf& editsProject();
    /// Likewise those of the section.
    Objektkopf& editsSection();
    /// Takes object, project and section from the current row of a cursor on `bpktoprofilv`.
    Objektkopf& followsBooking(Cursor& accountLog);
    /// The object form opens for viewing only.
    Objektkopf& onlyViewsObject() { return set(m_onlyViewsObject, true); }
    /// A further condition for the object button.
    Objektkopf& objectButtonIf(Rule rule) { return set(m_objectButtonIf, std::move(rule)); }

    // What a window adds of its own.
    Objektkopf& beside(const Item& item);
    Objektkopf& below(const Item& item);

private:
    bool isUsable() const override { return true; }
    void showValue() override;
    void paintEvent(QPaintEvent*) override;

    std::vector<Item> regionRow(App& app);
    std::vector<Item> placeRow();
    std::vector<Item> projectRow(App& app, Shows shows);
    int shownObject() const;
    QString objectKind() const;
    bool mayOpenObject() const;
    void openObject();

    Cursor& m_objects;
    Cursor* m_projects = nullptr;
    Cursor* m_sections = nullptr;
    Cursor* m_accountLog = nullptr;
    int m_soughtInVain = 0;
    bool m_editsProject = false;
    bool m_onlyViewsObject = false;
    Rule m_objectButtonIf;

    QBoxLayout* m_top;
    InputBox* m_txtProjNr = nullptr;
    InputBox* m_txtProjekt = nullptr;
    InputBox* m_txtBaNr = nullptr;
    InputBox* m_txtBA = nullptr;
    Label* m_lbEbene8 = nullptr;
    Label* m_lbEbene9 = nullptr;
};

Objektkopf& objektkopf(App& app, Objektkopf::Shows shows);

} // namespace fondara
