/*
 * Builds the OK/Cancel form, puts any given title and message over the layout's texts, and fits
 * the panel to them. It then runs the message loop and reads the choice afterwards.
 */
#include "forms/dialogs/OkCancelDialog.h"

#include <utility>

ok_cancel_dialog::ok_cancel_dialog(std::optional<std::wstring> title, std::optional<std::wstring> message)
    : m_title(std::move(title)), m_message(std::move(message)) {}

void ok_cancel_dialog::Show() {
  auto form = std::make_shared<OkCancelForm::Manager>(dialogs::FrameDisplayOrNull());
  // The views are not painted yet: their new texts show at the first paint.
  if (m_title) form->title->model().text = *m_title;
  if (m_message) form->message->model().text = *m_message;
  // The title band is cleared first, so FitToMessage measures the message from its moved place.
  dialogs::ClearTitleBand(*form->title, dialogs::WindowsOf(*form->message, *form->accept, *form->cancel));
  dialogs::FitToMessage(*form->title, *form->message, dialogs::WindowsOf(*form->accept, *form->cancel));
  m_form = std::move(form);
}

bool AskOkCancel(std::optional<std::wstring> title, std::optional<std::wstring> message) {
  ok_cancel_dialog dialog(std::move(title), std::move(message));
  dialog.Show();
  notus::impl::details::app::run_message_loop();
  return dialog.accepted();
}
