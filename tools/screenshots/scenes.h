#pragma once

#include "support/window_driver.h"

namespace fondara {

/// Marks the moments of a scene that are worth a picture.
class Camera
{
public:
    using OnShot = std::function<void(const QString& suffix)>;

    Camera(WindowDriver& ui, OnShot onShot) : m_ui(ui), m_onShot(std::move(onShot)) {}

    void shoot(const QString& suffix = {});
    /// One picture for each page of the active form that can be turned to.
    void shootPages();
    bool wasUsed() const { return m_wasUsed; }

private:
    WindowDriver& m_ui;
    OnShot m_onShot;
    bool m_wasUsed = false;
};

/// Starts on the demo data, logged in, with no form open. Where it takes no picture itself, the
/// pages of the form that it leaves active are taken.
using Scene = void (*)(WindowDriver& ui, Camera& camera);

bool registerScene(const char* window, Scene scene);
/// Those that are registered or have a scene.
std::set<QString> allWindows();
void playScene(const QString& window, WindowDriver& ui, Camera::OnShot onShot);

} // namespace fondara

/// How to bring up the window registered as `window`. One without a scene is simply opened.
#define SCENE(window)                                                                              \
    static void window##Scene(fondara::WindowDriver&, fondara::Camera&);                           \
    static const bool window##IsKnown = fondara::registerScene(#window, window##Scene);            \
    static void window##Scene(fondara::WindowDriver& ui, [[maybe_unused]] fondara::Camera& camera)
