#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace fondara {

/// Why a command was not carried out, in words for the clerk. Faults are exceptions instead.
struct Failure
{
    enum class Kind {
        Refusal, ///< the clerk can mend it
        Conflict ///< another workstation came first
    };

    Kind kind;
    QString message;
};

inline Failure refuse(QString message)
{
    return {Failure::Kind::Refusal, std::move(message)};
}

inline Failure conflict(QString message)
{
    return {Failure::Kind::Conflict, std::move(message)};
}

/// A value, or the reason why there is none. `return {};` is success without a value.
template<class T = std::monostate>
class [[nodiscard]] Result
{
public:
    Result() = default;
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_failure(std::move(failure)) {}

    explicit operator bool() const { return !m_failure; }
    bool isConflict() const { return m_failure && m_failure->kind == Failure::Kind::Conflict; }

    const Failure& failure() const { return m_failure.value(); }
    QString message() const { return m_failure ? m_failure->message : QString(); }

    const T& operator*() const
    {
        if (m_failure)
            throw std::logic_error(m_failure->message.toStdString());
        return m_value;
    }
    const T* operator->() const { return &**this; }

private:
    T m_value{};
    std::optional<Failure> m_failure;
};

/// The result of a command that gives no value.
using Outcome = Result<>;

} // namespace fondara
