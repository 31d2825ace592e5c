#include "screenshots/scenes.h"

#include <QTabWidget>

namespace fondara {

namespace {

std::map<QString, Scene>& knownScenes()
{
    static std::map<QString, Scene> known;
    return known;
}

} // namespace

void Camera::shoot(const QString& suffix)
{
    m_ui.act([this] { m_ui.desk().findChild<QWidget*>("notice")->hide(); });
    m_ui.screenshot(m_prefix + (suffix.isEmpty() ? "" : '-' + suffix) + ".png");
    m_wasUsed = true;
}

void Camera::shootPages()
{
    bool hasPages = false;
    // Outer frames come first, so an inner one is met while its page is in front or not at all.
    const std::function<void(const QWidget&)> turnAll = [&](const QWidget& parent) {
        const QList<QTabWidget*> frames = parent.findChildren<QTabWidget*>();
        const auto frame = std::ranges::find_if(frames, &QWidget::isVisible);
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
    return knownScenes().emplace(window, scene).second;
}

const std::map<QString, Scene>& scenes()
{
    return knownScenes();
}

} // namespace fondara
