// The main screen: title, logo, the species list with its scroll buttons and check boxes, the
// article buttons and the distribution button; and the main loop that hands clicks to them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "catalogue/species_list.h"
#include "graphics/resources.h"
#include "platform/cp866.h"

namespace kvelan::shell {

// On the main screen's title bar and, with a colon, at the head of every ending's console lines.
inline constexpr std::string_view kProgramTitle = "Квеланы Ларимовецкой Области"_cp;

// The logo, placed where the main screen shows it once the splash is drawn.
extern std::array<uint8_t, graphics::kLogoBlockSize> PictureBuffer;

extern catalogue::Selection ListSelection;
extern uint16_t ListTop;  // entries scrolled past

inline constexpr int kVisibleRows = 18;

// Creates the controls (once, at loading, after the article index is read).
void CreateMainScreenControls();
void DrawMainScreen();
void DrawList();
// Returns when the user leaves: exit button (pointer hidden) or Esc.
void MainLoop();

}  // namespace kvelan::shell
