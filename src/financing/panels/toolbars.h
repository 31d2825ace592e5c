#pragma once

#include <functional>

class QToolBar;

namespace fondara {

class BaseForm;
class FormLu;

/// What the account viewer does for the buttons of its toolbar.
struct ViewerCommands
{
    std::function<void()> zeigFP;
    std::function<void()> zeigProjekt;
    std::function<void()> zeigBA;
};

// Each is there as long as its form, and works only while that is active.

/// The toolbar of the account viewer.
QToolBar& addTbKpView(BaseForm& viewer, ViewerCommands commands);
/// A toolbar with the chart button.
QToolBar& addTbAuswert(FormLu& form);

} // namespace fondara
