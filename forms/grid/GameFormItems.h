#pragma once
// The items of the game form's layout (form 16): what the form, the game,
// the application's hint display, the select-puzzle preview and the grid's
// layout report each place, or keep clear of, by the layout file's numbers.
// It lies with the grid, the lowest of the forms' folders that reads them.

namespace game_form {

inline constexpr int kForm = 16;
// The form's own glyph buttons.
inline constexpr int kHintStepItem = 1;
inline constexpr int kHintItem = 2;
inline constexpr int kUndoItem = 3;
inline constexpr int kRedoItem = 4;
// The hint text and the tool tip over it.
inline constexpr int kHintAreaItem = 5;
// The grid while its keypads pop up on it, and while they stand beside it.
inline constexpr int kPopupGridItem = 6;
inline constexpr int kPanelGridItem = 7;
// Where the select-puzzle form shows its preview of a puzzle.
inline constexpr int kPreviewGridItem = 8;
inline constexpr int kClockItem = 10;
inline constexpr int kHelpButtonItem = 11;

}  // namespace game_form
