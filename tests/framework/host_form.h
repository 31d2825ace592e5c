#pragma once

#include "framework/forms.h"
#include "shell/tables/libraries.h"
#include "support/window_test.h"

namespace fondara {

/// A data form around whatever a test wants to place.
class HostForm : public FormLu
{
public:
    HostForm(Desk& desk, const std::function<Item(HostForm&)>& content)
        : FormLu(desk, "host", "Probe")
    {
        designedSize = {600, 440};
        content(*this).attachTo(this);
    }
};

class HostFormTest : public WindowTest
{
protected:
    void host(const std::function<Item(HostForm&)>& content)
    {
        if (!ui.isRunning())
            start();
        ui.run([&] { ui.desk().doForm<HostForm>(content); });
    }

    /// Opens a modal form; `answer` has what it hands back once it has closed.
    void call(const QString& window, const Arguments& arguments = {})
    {
        answer = "still open";
        ui.run([=, this] { answer = ui.desk().doForm(window, arguments); });
    }

    /// Makes these the only entries of the library of urgencies, and gives their keys.
    std::vector<int> fillLibrary(const QStringList& titles)
    {
        store->remove(library, Predicate());
        std::vector<int> keys;
        for (const QString& title : titles)
            keys.push_back(store->insert(library, {{library.titel, title}}));
        return keys;
    }

    const db::LibraryView& libraryView = db::lib_dlkv;
    const db::LibraryTable& library = libraryView.table();
    Value answer;
};

} // namespace fondara
