#include "forms/help/HelpDialog.h"

#include <utility>

#include "app/ResourceManager.h"
#include "forms/common/Application.h"
#include "forms/dialogs/DialogViews.h"
#include "notus/ownerdraw/installed_functions.h"

help_dialog::help_dialog(std::wstring helpText, std::wstring caption)
    : m_helpText(std::move(helpText)), m_caption(std::move(caption)) {}

void help_dialog::Show() {
  // The form's own windows need no parent; the text box only passes it on.
  m_form = std::make_shared<HelpDialogForm::Form>(dialogs::FrameDisplayOrNull());
  m_form->caption->model().text = m_caption;
  // The caption's band may need more lines, and a layout scaled down more
  // room, than the text box leaves above it.
  const auto& text_box = *m_form->text;
  dialogs::ClearTitleBand(*m_form->caption, dialogs::WindowsOf(*text_box.text_view, *text_box.bar_view, *m_form->ok));

  auto& text = m_form->text->text_view->model();
  text.text = m_helpText;
  text.split(m_helpText);
  notus::ownerdraw::announce(text);

  forms::window_ops::invalidate(m_form->caption->display().handle());
}

void RunHelpDialog(std::uint32_t helpTextId, std::uint32_t titleTextId) {
  help_dialog dialog(ResourceManager::GetString(static_cast<int>(helpTextId)),
                     ResourceManager::GetString(static_cast<int>(titleTextId)));
  dialog.Show();
  notus::impl::details::app::run_message_loop();
}

void InstallHelpDialog() { notus::ownerdraw::set_help_dialog_runner(RunHelpDialog); }
