/*
 * Shows a picture above its caption and six buttons, and turns clicks into file checks, questions
 * and calls to the host. show() stores the path on which the actions work. Clicks run through a
 * table of actions, so a host can replace one without touching its button. Linking and unlinking
 * do not change the stored path; they pass the new one to the host, and the container keeps the
 * old file until show() is called again.
 */
#include "archive/ui/image_container.h"

#include "archive/logic/archive_entries.h"
#include "archive/logic/images.h"
#include "archive/ui/archive_dialogs.h"
#include "desktop/files.h"
#include "desktop/launch.h"
#include "framework/controls/decoration.h"
#include "framework/forms.h"

#include <QFileInfo>

namespace fondara {

namespace {

constexpr auto noLink = "Es besteht keine Verknüpfung zu einer Bilddatei!";

} // namespace

ImageCont::ImageCont(BaseForm& form, ImageHost& host, const QString& name)
    : m_form(form)
    , m_host(host)
    , m_image(new Image("imgBild"))
    , m_caption(&label("lblBild", {}))
{
    setObjectName(name);
    m_image->setMinimumSize(320, 240);
    // The order follows the enum Buttons, as does the list of icons below: an enum value less 1 is
    // the index in both.
    m_actions = {[this] { link(); },
                 [this] { unlink(); },
                 [this] { edit(); },
                 [this] { zoom(); },
                 [this] { m_host.posImgInTV(); },
                 [this] { rotate(); }};
    const std::vector<std::pair<const char*, const char*>> buttons{
        {"insert-link", "Verknüpfung zwischen Datenbank und Bilddatei herstellen"},
        {"edit-delete", "Verknüpfung zwischen Datenbank und Bilddatei aufheben"},
        {"document-edit", "aktuelles Bild mit externem Programm bearbeiten"},
        {"zoom-in", "aktuelles Bild zoomen"},
        {"view-list-tree", "Position des aktes Bildes in der Thementruktur anzeigen"},
        {"object-rotate-right", "Bild um 90° im Uhrzeigersinn drehen"}};
    std::vector<Item> row;
    for (size_t index = 0; index < buttons.size(); ++index) {
        // The button looks up its action by index at each click, so replaceAction also works after
        // construction. The call is qualified because the variable being declared already hides
        // the function button in its own initialiser.
        Button& button = fondara::button(QString("Cbbase%1").arg(index + 1), {},
                                         [this, index] { m_actions[index](); })
                             .withIcon(buttons[index].first)
                             .tip(buttons[index].second);
        m_buttons.push_back(&button);
        row.emplace_back(button);
    }
    row.emplace_back(stretch);
    VBox{weighted(1, Item(*m_image)), *m_caption, HBox(row)}.fill(this);
}

void ImageCont::show(const QString& file, const QString& caption)
{
    // rotate() passes m_file itself as the argument; trimmed() builds a new string before the
    // assignment, so that works.
    m_file = file.trimmed();
    // The text is captured by value, because the binding is read after this call has ended.
    m_caption->textFrom([text = caption.trimmed()] { return text; });
    m_image->showFile(m_file, m_form.app().getMsg(imaging::unreadableImage));
}

void ImageCont::setButtonsVisible(bool visible)
{
    for (Button* button : m_buttons)
        button->setVisible(visible);
}

void ImageCont::setButtonVisible(Buttons button, bool visible)
{
    // Link = 1 addresses index 0 and Rotate = 6 index 5; at() throws for a value outside the enum.
    m_buttons.at(size_t(button) - 1)->setVisible(visible);
}

void ImageCont::replaceAction(Buttons button, std::function<void()> action)
{
    m_actions.at(size_t(button) - 1) = std::move(action);
}

// Tests in the order no link, file missing, file empty, and reports the first that applies. The
// callers supply the wording of the last two.
bool ImageCont::checkFile(const char* missing, const char* empty)
{
    App& app = m_form.app();
    if (m_file.isEmpty()) {
        app.msgBox(noLink);
        return false;
    }
    const archive::FileFacts facts = archive::fileFacts(m_file);
    if (!facts.exists) {
        app.msgBox(missing);
        return false;
    }
    if (facts.size == 0) {
        app.msgBox(empty);
        return false;
    }
    return true;
}

void ImageCont::link()
{
    // The dialog starts in the folder of the present file; when that file is gone, the start
    // folder is left empty.
    const QString start =
        desktop::fileExists(m_file) ? QFileInfo(m_file).absolutePath() : QString();
    const QString chosen = chooseArchiveFile(m_form, "BMP", start);
    if (chosen.isEmpty() || !desktop::fileExists(chosen))
        return;
    m_form.app().cLastQDir = QFileInfo(chosen).absolutePath();
    m_host.setImageVK(chosen);
}

void ImageCont::unlink()
{
    if (m_file.isEmpty()) {
        m_form.app().msgBox(noLink);
        return;
    }
    const archive::FileFacts facts = archive::fileFacts(m_file);
    // With the file gone there is nothing to weigh up, so the link is removed without a question.
    if (!facts.exists)
        return m_host.setImageVK({});
    if (facts.size > 0
        && m_form.app().ask("Bildverknüpfung aufheben?",
                            m_form.app().getCaption("Bildverknüpfung")))
        m_host.setImageVK({});
}

void ImageCont::edit()
{
    if (checkFile("Die Bilddatei ist nicht vorhanden!", "Die Bilddateigröße ist undefiniert!"))
        m_form.app().report(desktop::openFile(m_file));
}

void ImageCont::zoom()
{
    if (m_file.isEmpty()) {
        m_form.app().msgBox(noLink);
        return;
    }
    const archive::FileFacts facts = archive::fileFacts(m_file);
    if (!facts.exists || facts.size == 0) {
        m_form.app().msgBox("Zoombild ist nicht vorhanden!");
        return;
    }
    m_form.desk().doForm("imagezoom", {m_file});
}

void ImageCont::rotate()
{
    // The host turns the file only after the check has passed. The path stays the same but the
    // content does not, so the file is shown again.
    if (checkFile("Bilddatei ist nicht vorhanden!", "Bilddateigröße ist undefiniert!")
        && m_host.imgDrehen(m_file))
        show(m_file, m_caption->text());
}

} // namespace fondara
