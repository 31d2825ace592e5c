/*
 * Keeps the scenes by window name and plays them. SCENE fills the map through registerScene()
 * before main() runs; allWindows() merges its names with the registered windows. playScene() runs
 * the scene, or just opens the window, and has all pages shot if no picture was taken.
 */
#include "screenshots/scenes.h"

#include "app/windows.h"

#include <QTabWidget>

namespace fondara {

namespace {

std::map<QString, Scene>& knownScenes()
{
    // Built on first use, so scenes can register from static initialisers of other source files in
    // whatever order these run.
    static std::map<QString, Scene> known;
    return known;
}

} // namespace

void Camera::shoot(const QString& suffix)
{
    m_onShot(suffix);
    m_wasUsed = true;
}

void Camera::shootPages()
{
    bool hasPages = false;
    // Outer frames come first, so an inner one is met while its page is in front or not at all.
    const std::function<void(const QWidget&)> turnAll = [&](const QWidget& parent) {
        const QList<QTabWidget*> frames = parent.findChildren<QTabWidget*>();
        const auto frame = std::ranges::find_if(frames, &QWidget::isVisible);
        // No visible frame further in: the page is shot under its object name, a form without tabs
        // under no suffix.
        if (frame == frames.end())
            return hasPages ? shoot(parent.objectName()) : shoot();
        hasPages = true;
        for (int index = 0; index < (*frame)->count(); ++index) {
            if ((*frame)->isTabEnabled(index)) {
                m_ui.turnTo((*frame)->widget(index)->objectName());
                turnAll(*(*frame)->widget(index));
            }
        }
    };
    turnAll(m_ui.form());
}

bool registerScene(const char* window, Scene scene)
{
    // A second scene for the same name is not stored; the first stays and the result is false.
    return knownScenes().emplace(window, scene).second;
}

std::set<QString> allWindows()
{
    Registry registry;
    registerWindows(registry);
    std::set<QString> names;
    for (const auto& [name, entry] : registry.entries())
        names.insert(name);
    for (const auto& [name, scene] : knownScenes())
        names.insert(name);
    return names;
}

void playScene(const QString& window, WindowDriver& ui, Camera::OnShot onShot)
{
    Camera camera(ui, std::move(onShot));
    if (const auto scene = knownScenes().find(window); scene != knownScenes().end())
        scene->second(ui, camera);
    else
        ui.open(window);
    if (!camera.wasUsed())
        camera.shootPages();
}

} // namespace fondara
