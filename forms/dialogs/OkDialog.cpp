/*
 * Fills the OK form's title and message, fits the panel to them, then runs the message loop.
 */
#include "forms/dialogs/OkDialog.h"

#include <utility>

void ok_dialog::Show() {
  auto form = std::make_shared<OkForm::Manager>(dialogs::FrameDisplayOrNull());
  form->title->model().text = title;
  form->message->model().text = message;
  // Only the button lies below the message, so it alone moves down.
  dialogs::ClearTitleBand(*form->title, dialogs::WindowsOf(*form->message, *form->button));
  dialogs::FitToMessage(*form->title, *form->message, dialogs::WindowsOf(*form->button));
  m_form = std::move(form);
}

void ShowOkDialog(const std::wstring& title, const std::wstring& message) {
  ok_dialog dialog;
  dialog.title = title;
  dialog.message = message;
  dialog.Show();
  notus::impl::details::app::run_message_loop();
}
