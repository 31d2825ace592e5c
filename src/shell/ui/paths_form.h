#pragma once

#include "framework/base_form.h"
#include "shell/logic/paths.h"

namespace fondara {

/// Chooses the workstation's client and its ten folders. It hands back true when it has stored
/// them. When the running program can no longer work with what is stored, the form ends it.
class PathsForm : public BaseForm
{
public:
    explicit PathsForm(Desk& desk);

private:
    void unload() override;
    void chooseFolder(Pfad which, const QString& title);
    void save();
    QString& pfad(Pfad which) { return m_pfade[size_t(which) - 1]; }

    const bool m_isStart;
    const Row m_activeClient;
    const std::vector<Row> m_clients;
    int m_clientId;
    Pfade m_pfade;
    bool m_needsRestart = false;
};

} // namespace fondara
