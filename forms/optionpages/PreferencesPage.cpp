/*
 * Reads the preference and grid-input options from the application state and turns the options
 * page's choices into option commands. Readers fall back to defaults when there is no application
 * instance, and handlers ignore unknown items or out-of-range indices. A language change saves the
 * held player settings and reshows the options form only when the language command reports a
 * change.
 */
#include "forms/optionpages/PreferencesPage.h"

#include "app/ResourceManager.h"
#include "forms/commands/OptionSetters.h"
#include "forms/common/HeldPlayerSettings.h"
#include "forms/language/LanguageChangeCommand.h"
#include "forms/options/ShowOptionFormCommand.h"

namespace OptionsPrefereces {

PreferenceValues CurrentPreferenceValues() {
  PreferenceValues values;
  const Application* state = Application::Instance();
  // Without an application instance the values keep their defaults.
  if (state == nullptr) return values;
  values.sound = state->options.sound;
  values.gridSymbols = state->options.gridSymbols;
  values.enteringNumbers = state->options.enteringNumbers;
  return values;
}

std::vector<std::wstring> Create::EnteringNumbersEntries() {
  std::vector<std::wstring> entries;
  // One string per arrangement, from consecutive resource ids: with three arrangements,
  // kFirstArrangementString, +1 and +2.
  for (int i = 0; i < kArrangements; ++i) entries.push_back(ResourceManager::GetString(kFirstArrangementString + i));
  return entries;
}

void HideWindow(option_pages::CheckBoxB& box) { forms::window_ops::hide(box.display().handle()); }

void Model::OnEnteringNumbersSelected(unsigned int index) {
  // An index past the arrangement list sets nothing.
  if (index >= static_cast<unsigned int>(kArrangements)) return;
  SetEnteringNumbers(static_cast<int>(index)).Execute();
}

void OnSymbolsChosen(int item) {
  // Digits set symbol mode 0 and letters 1; any other item changes nothing.
  if (item == kDigits) SetGridSymbols(0).Execute();
  if (item == kLetters) SetGridSymbols(1).Execute();
}

// The options form, and this page with it, is rebuilt in the new language
// on the next deferred-form message; until then the page keeps living, so
// nothing here may touch it after the command.
void OnButtonClicked(int item, bool soundBeforeClick) {
  if (item == kSound) {
    // The new sound setting is the inverse of the value before the click, not reread here.
    SetSound_Command(!soundBeforeClick).Execute();
  } else if (item == kChangeLanguage) {
    LanguageChangeCommand change(true);
    change.Execute();
    // An unchanged language leaves the settings unsaved and the form as it is.
    if (!change.changed) return;
    SaveHeldPlayerSettings();
    ShowOptionFormCommand().Execute();
  }
}

}  // namespace OptionsPrefereces

namespace OptionsGridInput {

int CurrentGridPaintType() {
  const Application* state = Application::Instance();
  // No application instance reads as 0, the plain grid.
  return state == nullptr ? 0 : state->options.gridPaintType;
}

void OnGridPaintTypeChosen(int item) {
  if (item == kPlain) SetGridPaintType(0).Execute();
  if (item == kShaded) SetGridPaintType(1).Execute();
}

}  // namespace OptionsGridInput
