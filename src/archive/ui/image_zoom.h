#pragma once

#include "archive/logic/archive_entries.h"
#include "archive/logic/images.h"
#include "framework/base_form.h"

namespace fondara {

class Image;

/// One picture large, with what its file tells: size, date, attributes and measurements. The
/// clerk opens it with its program, turns it by 90° and renames it, and the image rows of the
/// same place that name the file follow.
class ImageZoom : public BaseForm
{
public:
    /// Opened with the full path of the file.
    ImageZoom(Desk& desk, const Arguments& arguments);

    void openExternal();
    void rotate();
    void rename();

    const QString& path() const { return m_path; }

private:
    void showFile();
    int currentImage() const;

    QString m_path;
    QString m_name;
    QString m_title;
    archive::FileFacts m_facts;
    imaging::ImageFacts m_measures;
    Image* m_image = nullptr;
};

} // namespace fondara
