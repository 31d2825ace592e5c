#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace fondara {

/// Keeps a listener connected for as long as it lives.
using Subscription = std::shared_ptr<void>;

/// Tells listeners of an event, without needing a QObject on either side.
template<class... Args>
class Notifier
{
public:
    using Listener = std::function<void(Args...)>;

    [[nodiscard]] Subscription subscribe(Listener listener)
    {
        std::erase_if(m_listeners, [](const auto& weak) { return weak.expired(); });
        auto shared = std::make_shared<Listener>(std::move(listener));
        m_listeners.push_back(shared);
        return shared;
    }

    void notify(Args... args) const
    {
        // A copy, because a listener may subscribe or leave while it is being told.
        for (const auto& weak : std::vector(m_listeners)) {
            if (const auto listener = weak.lock())
                (*listener)(args...);
        }
    }

private:
    std::vector<std::weak_ptr<Listener>> m_listeners;
};

} // namespace fondara
