// The form of the help dialog (HelpDialog.h): layout form 22, a caption
// panel over a word-wrapped, scrollable text box, and one OK button that has
// the focus from the start, so Return or Space closes the dialog at once.
// The caption is drawn in a title band of its own, so the form behind the
// dialog never shows through it; FitCaption gives the band its height once
// the caption's text is known.
//
// The dialog fills in the texts after the form is built; the form knows
// nothing of where they come from.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <tuple>

#include "app/ResourceManager.h"
#include "forms/common/ApplyItemConfig.h"
#include "forms/common/EndLoopOnClick.h"
#include "forms/common/FormBase.h"
#include "notus/managers/view_manager.h"
#include "notus/ownerdraw/box_label.h"
#include "notus/ownerdraw/push_button.h"
#include "notus/ownerdraw/text_box.h"
#include "notus/platform/ownerdrawWin32/app.h"
#include "notus/strategy.h"

namespace HelpDialogForm {

inline constexpr int kForm = 22;
inline constexpr int kOkItem = 1;
inline constexpr int kTextItem = 2;
inline constexpr int kCaptionItem = 3;

// Members are released from the last to the first: OK, text box, caption.
struct Model : FormBase {
  std::shared_ptr<notus::ownerdraw::box_label_view> caption;
  std::shared_ptr<notus::ownerdraw::textbox_manager> text;
  std::shared_ptr<notus::ownerdraw::push_button_view> ok;
};

// Caption, then OK (focused), then the text box over item 2's rectangle.
// The text box is a manager of its own, not connected to this form: the
// form hears only the OK button.  A missing item throws before anything is
// shown.
struct Create {
  template <class Manager, class Parent>
  bool create(Manager& m, Parent& parent) {
    m.caption = m.template create_view<notus::ownerdraw::box_label_view>();
    forms::ApplyItemConfig(kForm, kCaptionItem, *m.caption);
    m.ok = m.template create_view<notus::ownerdraw::push_button_view>();
    forms::ApplyItemConfig(kForm, kOkItem, *m.ok);
    forms::window_ops::set_focus(m.ok->display().handle());
    const ItemConfig box = ResourceManager::GetItemConfig(kForm, kTextItem);
    m.text =
        std::make_shared<notus::ownerdraw::textbox_manager>(parent, RECT{box.left, box.top, box.right, box.bottom});
    return true;
  }
};

// Gives the caption the height its band needs (more than the layout's when
// a scaled-down layout leaves it less than a line of text), and starts the
// text box kGapBelowCaption below it when the two would otherwise meet; the
// text box keeps its bottom, so the OK button stays where it is.  Call it
// before the text box's text is announced, which wraps to the box's size.
inline constexpr std::int32_t kGapBelowCaption = 3;

template <class Manager>
void FitCaption(Manager& m) {
  using ops = forms::window_ops;
  const auto& caption = m.caption->display().handle();
  const auto place = ops::rect(caption);
  const std::int32_t width = place.right - place.left;
  // The band, and a pixel below it for the panel's outline.
  const std::int32_t needed = notus::ownerdraw::box_label_band_bottom(m.caption->model().text, width) + 1;
  if (needed > place.bottom - place.top) ops::resize(caption, {width, needed}, true);
  const std::int32_t textTop = place.top + std::max<std::int32_t>(needed, place.bottom - place.top) + kGapBelowCaption;
  for (const auto* window : {&m.text->text_view->display().handle(), &m.text->bar_view->display().handle()}) {
    const auto r = ops::rect(*window);
    if (r.top >= textTop) continue;
    ops::move(*window, {r.left, textTop});
    ops::resize(*window, {r.right - r.left, std::max<std::int32_t>(0, r.bottom - textTop)}, true);
  }
}

// Any click ends the dialog.
using ButtonClickedStrategy = forms::EndLoopOnClick;

using Form = notus::managers::view_manager<Model, std::tuple<Create, ButtonClickedStrategy>>;

}  // namespace HelpDialogForm
