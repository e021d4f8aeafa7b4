/*
 * Connects the user interface to a scene tree. registerUiTypes() makes the control classes known
 * to the registry, and installUi() adds the default actions and the UI service, then hooks that
 * service up as input sink and as a source of 2D draw lists. The fonts load on another thread, and
 * their result, with any error, reaches the service through a future.
 */
#include "gloam/ui/ui_module.h"

#include <future>

#include "gloam/core/class_registry.h"
#include "gloam/render/render_service.h"
#include "gloam/scene/scene_library.h"
#include "gloam/ui/button.h"
#include "gloam/ui/canvas_layer.h"
#include "gloam/ui/center_container.h"
#include "gloam/ui/check_box.h"
#include "gloam/ui/color_rect.h"
#include "gloam/ui/font.h"
#include "gloam/ui/font_locator.h"
#include "gloam/ui/h_slider.h"
#include "gloam/ui/hbox_container.h"
#include "gloam/ui/label.h"
#include "gloam/ui/margin_container.h"
#include "gloam/ui/panel.h"
#include "gloam/ui/texture_rect.h"
#include "gloam/ui/vbox_container.h"

namespace gloam {

void registerUiTypes(ClassRegistry& classes) {
  classes.add<CanvasLayer>();
  classes.add<Control>();
  classes.add<VBoxContainer>();
  classes.add<HBoxContainer>();
  classes.add<CenterContainer>();
  classes.add<MarginContainer>();
  classes.add<Label>();
  classes.add<Button>();
  classes.add<CheckBox>();
  classes.add<HSlider>();
  classes.add<TextureRect>();
  classes.add<ColorRect>();
  classes.add<Panel>();
}

// Leaves fonts.regular null and fills error when the regular face cannot be found or opened. Bold
// is optional: its errors go to a separate string that is dropped.
UiFonts loadFonts(const FontChoice& choice, std::string& error) {
  UiFonts fonts;
  const auto regular = locateFont(choice.family, "Regular", error);
  if (!regular) {
    if (!choice.package.empty()) error += " (install the package " + choice.package + ")";
    return fonts;
  }
  std::string boldError;
  const auto bold = locateFont(choice.family, "Bold", boldError);
  // Both lookups must be done before this call.
  releaseFontConfig();
  fonts.regular = Font::open(*regular, error);
  if (!fonts.regular) return fonts;
  // When the lookup for bold lands on the regular file, bold stays null and UiService::font() uses
  // the regular face instead of a second copy.
  if (bold && bold->path != regular->path) fonts.bold = Font::open(*bold, boldError);
  return fonts;
}

void installUi(SceneTree& tree) {
  // fontconfig's start and the faces' tables take a good share of the start-up: they load on
  // a thread of their own while the window opens.
  std::future<UiFontLoad> loading = std::async(std::launch::async, [root = tree.scenes().resourceRoot()] {
    UiFontLoad load;
    if (const std::optional<FontChoice> choice = readFontChoice(root, load.error))
      load.fonts = loadFonts(*choice, load.error);
    return load;
  });
  addDefaultUiActions(tree.inputMap());
  auto* ui = tree.addService(std::make_unique<UiService>(tree, std::move(loading)));
  tree.setGuiInputSink(ui);
  // Without a render service the interface still takes input but is not drawn.
  if (auto* render = tree.service<RenderService>()) render->addDrawList2DSource(ui);
}

}  // namespace gloam
