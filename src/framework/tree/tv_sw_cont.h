#pragma once

#include "framework/tree/my_tree.h"

namespace fondara {

namespace db {

/// Keywords that a form keeps at hand.
struct Swlist : WorkTable
{
    Swlist() : WorkTable("swlist") {}
    Column<int> lfdnr = integer("lfdnr");
    Column<QString> swid = text("swid", 10);
    Column<QString> swname = text("swname", 77); ///< in angle brackets
};
extern const Swlist swlist;

} // namespace db

/// The keyword tree of the images. In its first mode the clerk ticks the keywords of the current
/// image, in its second groups and keywords are added, retitled and deleted.
class TvSwCont : public ControlOf<TvSwCont, QWidget>
{
public:
    /// `images` is a cursor on `imagesv`.
    TvSwCont(const QString& name, Cursor& images);

    MyTree& swtree;
    /// Without it, a click on a chosen keyword offers to give it to all selected images.
    bool lEinzel = true;
    /// By default all rows of the cursor.
    std::function<std::vector<int>()> selectedImages;
    /// The form's own list of bracketed texts, which follows retitling and deleting.
    QString* cSwString = nullptr;

    /// Call it when another image has become current.
    void fillTree();
    bool seekSw(const QString& key) const;
    /// Only the key, at the current image.
    void setSw(const QString& key, bool isSet);

    bool newEntry();
    void saveEntry();
    bool deleteEntry(bool mitMeldung = true);
    void cancelEntry(bool mitMeldung = false);
    /// Takes all keywords from the current image.
    void clearChoice(bool mitMeldung = false);

private:
    enum class Mode { Choosing = 1, Maintaining = 2 };

    void attached() override { fillTree(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    TreeNode current() const;
    bool mayLeaveNode();
    void nodeClicked();
    void toggle(const TreeNode& keyword);
    void give(const std::vector<int>& images, const TreeNode& keyword, bool isSet);
    void showChoice();
    bool confirmDeletion(bool mitMeldung);
    void follow(const TreeNode& before, const QString& text);

    Cursor& m_images;
    Mode m_mode = Mode::Choosing;
    EditState m_state = EditState::None;
    QString m_text;
    QStringList m_keywords;
    bool m_cameByKey = false;
};

} // namespace fondara
