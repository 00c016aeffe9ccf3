#pragma once
// The dial object of the engine: the dial state and the message catalog, with the window
// they report to.  It lives for the whole run and is passed by reference.

#include <string>

#include "core/catalog.h"
#include "core/dial_state.h"
#include "core/help_page.h"
#include "core/host.h"

namespace helvor {

// Where computed shadow positions go: the dialog's fields Mesx i and Mesy i, through
// their field handlers.  Empty texts empty the fields.
class ShadowFields {
 public:
  virtual ~ShadowFields() = default;
  virtual void setShadowPosition(int point, const std::string& xText, const std::string& yText) = 0;
};

// Without a dialog: the texts are read as plain numbers straight into the dial state.
class DirectShadowFields : public ShadowFields {
 public:
  explicit DirectShadowFields(DialState& state) : state_(state) {}
  void setShadowPosition(int point, const std::string& xText, const std::string& yText) override;

 private:
  DialState& state_;
};

struct Dial {
  explicit Dial(Host& h) : host(h), directShadowFields(state), shadowFields(&directShadowFields) {}
  Dial(const Dial&) = delete;
  Dial& operator=(const Dial&) = delete;

  DialState state;
  Catalog catalog;
  Host& host;
  DirectShadowFields directShadowFields;
  ShadowFields* shadowFields;

  const std::string& msg(int n) const { return catalog.message(n); }
  const std::string& msg(Msg m) const { return catalog.message(m); }
  // The standard error box: caption "Erreur...", error icon, one OK button, and the help
  // page (`help::Page`) its help button opens.
  void errorBox(const std::string& text, int helpContext) const {
    host.messageBox(catalog.message(Msg::ErrorCaption), text, MsgIcon::Error, MsgButtons::Ok, helpContext);
  }
};

}  // namespace helvor
