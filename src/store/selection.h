#pragma once

#include <QString>

namespace fondara {

/// What a workstation has chosen at the moment. Views take their parameters from it, and new
/// rows their defaults. An id of 0 means none.
struct Selection
{
    int nApId = 0;      ///< workstation
    int nUserID = 0;    ///< logged-in user
    int nUserLevel = 0; ///< that user's access level
    int nSbId = 0;      ///< that user's clerk
    QString cUserKurz;  ///< that user's short sign

    int nStruId = 0;    ///< parish
    int nObjId = 0;     ///< building object, by `objnr`
    int nProjektId = 0; ///< project
    int nBaId = 0;      ///< construction section
    int nKstPosId = 0;  ///< cost position
    int nFpId = 0;      ///< financing plan
    int nBmId = 0;      ///< need report
    int nKfId = 0;      ///< final cost statement

    int nFmagId = 0;    ///< group account
    int nKpId = 0;      ///< account profile
    int nBuId = 0;      ///< booking group
    int pnFilterID = 1; ///< id of the node chosen in the account management
    int pnAktJahr = 0;  ///< budget year
    int nJahrMin = 0;   ///< first year of the span being planned
    int nJahrMax = 0;   ///< last year of that span

    int nArchivVK = 0; ///< record whose archive entries are shown
    QString cArchivVK; ///< alias of that record
    int nAktId = 1;    ///< record that a new archive entry is linked to
    int nDMCode = 0;   ///< theme of the current routing slip
    int nDmId = 0;     ///< routing slip
    int nRepID = 0;    ///< report number
};

} // namespace fondara
