#pragma once

#include <QWidget>

#include <functional>

namespace fondara {

class BaseForm;
class Button;
class Image;
class Label;

/// What a window that shows image rows does for its image container.
class ImageHost
{
public:
    virtual ~ImageHost() = default;
    /// Links the file to the current image row; an empty path removes the link.
    virtual void setImageVK(const QString& path) = 0;
    /// Turns the file by 90° clockwise; false when it was refused.
    virtual bool imgDrehen(const QString& path) = 0;
    /// Shows where the image stands in the window's tree.
    virtual void posImgInTV() {}
};

/// A picture with its caption and six buttons: link a file, remove the link, edit it with its
/// program, zoom, show it in the tree, and turn it. The buttons stand for the file that the
/// container shows; a host hides those it does not offer.
class ImageCont : public QWidget
{
public:
    enum Buttons { Link = 1, Unlink, Edit, Zoom, ShowInTree, Rotate };

    ImageCont(BaseForm& form, ImageHost& host, const QString& name);

    /// Shows the file, and `caption` beneath it.
    void show(const QString& file, const QString& caption);
    const QString& file() const { return m_file; }
    Image& image() { return *m_image; }
    /// With false all six are hidden.
    void setButtonsVisible(bool visible);
    void setButtonVisible(Buttons button, bool visible);
    /// In place of the usual action of a button.
    void replaceAction(Buttons button, std::function<void()> action);

    void link();
    void unlink();
    void edit();
    void zoom();
    void rotate();

private:
    /// False, with its message, when there is no file to act on.
    bool checkFile(const char* missing, const char* empty);

    BaseForm& m_form;
    ImageHost& m_host;
    QString m_file;
    Image* m_image;
    Label* m_caption;
    std::vector<Button*> m_buttons;
    std::vector<std::function<void()>> m_actions;
};

} // namespace fondara
