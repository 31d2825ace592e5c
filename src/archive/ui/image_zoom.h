#pragma once

#include "archive/logic/archive_entries.h"
#include "archive/logic/images.h"
#include "archive/ui/image_container.h"
#include "framework/base_form.h"

namespace fondara {

/// One picture large, with what its file tells: size, date, attributes and measurements. The
/// clerk opens it with its program, turns it by 90° and renames it, and the image rows of the
/// same place that name the file follow.
class ImageZoom : public BaseForm, public ImageHost
{
public:
    /// Opened with the full path of the file.
    ImageZoom(Desk& desk, const Arguments& arguments);

    void openExternal();
    void rename();
    /// To the rectangle that the clerk has drawn over the picture.
    void crop();

    void setImageVK(const QString&) override {}
    bool imgDrehen(const QString& path) override;

    const QString& path() const { return m_path; }

private:
    /// A file that is there but is no picture opens no zoom.
    bool init() override;
    void showFile();
    int currentImage() const;

    QString m_path;
    QString m_name;
    QString m_title;
    archive::FileFacts m_facts;
    imaging::ImageFacts m_measures;
    ImageCont* m_container = nullptr;
};

} // namespace fondara
