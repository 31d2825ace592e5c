#pragma once

#include "framework/layout.h"

namespace fondara {

class BaseForm;
class Design;

/// The properties of the page, of the chosen band and of the chosen element, as controls that
/// change the design in steps that can be undone.
class PropertyPanel
{
public:
    PropertyPanel(BaseForm& form, Design& design) : m_form(form), m_design(design) {}

    Item layout();

    /// Asks the clerk for a picture and puts it into the chosen element.
    void choosePicture();
    /// Reads the picture into the chosen element; false, after a message, when it cannot be read.
    bool loadPicture(const QString& path);

private:
    bool acceptsContent(const QString& content);
    bool acceptsGroupExpression(const QString& expression);
    bool acceptsFormat(const QString& format);

    BaseForm& m_form;
    Design& m_design;
};

} // namespace fondara
