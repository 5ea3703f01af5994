// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace platform {
class Window;
}

// A group's state as a window show command.
inline constexpr int kGruppeSichtbar = 5;
inline constexpr int kGruppeVerborgen = 0;

// Controls of a page that are shown or hidden together: the group's own
// controls follow its state, the opposite controls the other state.
class CPropertyGroup
{
public:
    virtual ~CPropertyGroup() = default;

    // Applies the state to the controls of the page; ids without a control
    // on the page are skipped.
    void Anwenden(platform::Window& page) const;

    std::vector<std::uint16_t> m_arrIDs;
    std::vector<std::uint16_t> m_arrGegenIDs;
    int m_nShow = kGruppeSichtbar;
};

// The register of control groups by page key, owned by the application, which
// switches them with the expert-mode option. The program registers no group
// today, so applying and switching change nothing on screen.
class CPropertyManager
{
public:
    CPropertyManager() = default;
    CPropertyManager(const CPropertyManager&) = delete;
    CPropertyManager& operator=(const CPropertyManager&) = delete;
    virtual ~CPropertyManager();

    // Applies the group registered under the key to the page, if there is one.
    void ApplyGroup(std::uint16_t key, platform::Window& page) const;
    // Every group shown (flag not 0) or hidden.
    void SetSichtbar(int flag);

    std::map<std::uint16_t, std::unique_ptr<CPropertyGroup>> m_mapGruppen;
};
