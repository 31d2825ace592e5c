#pragma once

#include "shell/tables/rights.h"
#include "store/value.h"

#include <functional>
#include <map>
#include <memory>

namespace fondara {

class BaseForm;
class Desk;

/// What a window is opened with.
class Arguments
{
public:
    Arguments() = default;
    Arguments(std::initializer_list<Value> values) : m_values(values) {}

    int count() const { return int(m_values.size()); }

    /// `otherwise` for an argument that is missing, null or of another type.
    template<class T>
    T get(int index, T otherwise = {}) const
    {
        const bool fits =
            index < count() && !m_values[index].isNull() && m_values[index].type() == typeOf<T>();
        return fits ? m_values[index].as<T>() : otherwise;
    }

private:
    std::vector<Value> m_values;
};

/// Every window by name, so that one subsystem can open another's without knowing its class.
class Registry
{
public:
    struct Entry
    {
        std::function<std::unique_ptr<BaseForm>(Desk&, const Arguments&)> create;
        Right irightid;
        bool isAside;
    };

    template<class Form>
    void add(const QString& name)
    {
        m_entries[name] = entryFor<Form>([](Desk& desk, const Arguments& arguments) {
            if constexpr (std::is_constructible_v<Form, Desk&, const Arguments&>)
                return std::make_unique<Form>(desk, arguments);
            else
                return std::make_unique<Form>(desk);
        });
    }

    template<class Form, class Create>
    static Entry entryFor(Create create)
    {
        return {std::move(create), Form::irightid, Form::isAside};
    }

    const std::map<QString, Entry>& entries() const { return m_entries; }

private:
    std::map<QString, Entry> m_entries;
};

} // namespace fondara
