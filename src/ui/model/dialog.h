#pragma once
// The data-entry dialog ("Saisies") without widgets: the texts of its fields and companion
// labels, the states of its option check boxes, radio buttons and clock-type combo box
// (held in the dial state's options), which controls are enabled and in which colour they
// are painted, the page shown and the field holding the focus, its captions and hints, and
// every exit and click handler.  A field's exit handler reads its text, checks it, stores
// the value and its validity flag in the dial state and reports an accepted change; an
// option's click handler opens or closes the fields that belong to it.  Setting a check box
// or radio button from the program runs its click handler, exactly as a click does.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/dial.h"
#include "core/place.h"
#include "files/dialog_access.h"
#include "ui/model/survey_table.h"
#include "ui/model/workspace.h"

namespace helvor {

class Driver;

// The edit fields, by page.
enum class Field {
  Cote,
  Coteh,
  Cotel,
  Gnomon,
  Gnomf,
  Gnomx,
  Gnomy,  // "&Cadran"
  Date1,
  Heure1,
  Mesx1,
  Mesy1,  // "Point &1"
  Date2,
  Heure2,
  Mesx2,
  Mesy2,  // "Point &2"
  Lat,
  MiJour,
  Long,
  FusHor,
  Zone,  // "&Lieu"
  Dadiur,
  Hediur,
  DecEd,
  IncEd,
  RotEd,    // "&Divers"
  Carreau,  // below the pages
  NomFic,   // "&Option"
  Edit20,
  Edit21,
  Edit22,
  Edit23,
  Edit24,
  Edit25,
  Edit26,  // "&Test"
  Count
};

// Pages of the dialog, by zero-based index.
enum Page { kPageDial, kPagePoint1, kPagePoint2, kPagePlace, kPageMisc, kPageOption, kPageTest, kPageCount };

class DialogModel final : public DialogAccess, public ShadowFields {
 public:
  explicit DialogModel(Workspace& workspace);
  DialogModel(const DialogModel&) = delete;
  DialogModel& operator=(const DialogModel&) = delete;

  // The driver that the compute buttons start.
  void attachDriver(Driver& driver) { driver_ = &driver; }

  // --- DialogAccess: texts, states and handlers by control name ---
  // Edit fields; the companion labels ("Adate1", "Amijour") can be read too.  Unknown
  // names read as an empty text and are ignored when set.  Setting a text (the user edits
  // the field, a file fills it) takes away what the field said about a refused text.
  std::string text(const std::string& control) const override;
  void setText(const std::string& control, const std::string& text) override;
  // What a field says, in its companion label's place, after its handler emptied a text it
  // could not read or accept: that text and an example of what the field takes.  Empty
  // once the field is edited again or accepts a text.
  std::string refusal(const std::string& control) const;
  // The exit handler of an edit field ("Cote" runs CoteExit, "TypeHeure" TypeHeureExit).
  void runExit(const std::string& control) override;
  // Check boxes and radio buttons (Rectg, Hautf, Limite, Mijou, Locc, Hvrai, Nord, Sud,
  // Est, Ouest, Dest, Douest, Corref, Pta12h, Sequ).  Setting a radio button to false
  // selects the other one of its pair.
  bool checked(const std::string& control) const override;
  void setChecked(const std::string& control, bool checked) override;
  // The clock-type combo box; -1 when no item is selected.
  int itemIndex() const override;
  void setItemIndex(int index) override;
  std::vector<std::string> commentLines() const override;
  const std::string& commentText() const override;
  void setCommentLines(const std::vector<std::string>& lines) override;
  void setCommentText(std::string text) override;
  std::vector<std::string> reportLines() const override;
  void showMainWindow() override;
  void recompute() override;
  // A new dial or one just read: what the closed groups held belongs to the dial before.
  void forgetClosedValues() override;

  // --- ShadowFields: computed shadow positions through the fields Mesx i and Mesy i ---
  void setShadowPosition(int point, const std::string& xText, const std::string& yText) override;

  // --- What a person does ---
  // Types a text into a field and leaves it.
  void enterText(const std::string& control, const std::string& text);
  // Clicks a check box (toggles it), a radio button (selects it) or a button.  A disabled
  // control does not react.
  void click(const std::string& control);

  // --- Appearance ---
  // Usable: the control and its group box are enabled.
  bool enabled(const std::string& control) const;
  // An edit field painted in the window colour (true) or the button-face colour (false).
  bool windowColour(const std::string& control) const;
  bool groupEnabled(const std::string& group) const;  // "GroupBox1" .. "GroupBox6"
  bool pageVisible(int page) const;

  // --- The page "Relevés": the further shadow marks ---
  SurveyTable& survey() { return survey_; }
  const SurveyTable& survey() const { return survey_; }

  // --- Window, page and focus ---
  bool visible() const { return visible_; }
  // The dialog is in front of the main window as the active one of the program's two
  // windows.  A message box or another program's window over it changes nothing.
  bool active() const { return active_; }
  void setActive(bool active) { active_ = active; }
  int activePage() const { return activePage_; }
  void selectPage(int page);
  // Shows the dialog and makes it the active window, on a page (-1 keeps the page).
  void show(int page);
  void hide() { visible_ = active_ = false; }
  // The program brings the main window in front of the dialog (shown or not).
  void mainWindowToFront() {
    active_ = false;
    ++frontRequests_;
  }
  // How many times the program has brought one of its windows to the front: the window
  // layer puts the front one (the dialog while active, else the main window) in front and
  // gives it the keyboard each time this changes, and leaves the stacking to the user
  // otherwise.
  int frontRequests() const { return frontRequests_; }
  // The dialog has been shown since the program started.
  bool hasBeenShown() const { return hasBeenShown_; }
  // The control holding the keyboard focus ("" for none).
  const std::string& focusedControl() const { return focused_; }
  // The user puts the focus into a control (no handler runs).
  void enterControl(const std::string& control) { focused_ = control; }
  // The program moves the focus: only while the dialog is the active window and the
  // control's page is the one shown.
  void focus(const std::string& control);

  // The help context of the focused control, else of its group box or page, else the
  // dialog's own (what the help key passes to the main window's help).
  int helpContext() const;

  // --- Captions and hints (a language file may replace them) ---
  // The caption of a control, page ("TabSheet1"), label ("Label1") or of the dialog
  // ("Form2"); for an edit field without a label of its own, the text beside it.
  std::string caption(const std::string& control) const;
  std::string hint(const std::string& control) const;
  std::string typeHeureItem(int index) const;
  // Replaces the text number `number` of the dialog's language table (the dialog's
  // caption, page captions, labels, check boxes, buttons, items and hints).
  void setLanguageText(int number, const std::string& value);
  // The numbers of the dialog's texts that a language file replaces, in increasing order.
  static std::vector<int> languageTextNumbers();

  // The dial holds something worth saving; withTest: the test page's fields count too.
  bool hasInformation(bool withTest) const;
  // Shows the hidden pages "&Option" and "&Test" (hidden-pages mode).
  void enableTestPages();
  // Images of the keyboard steps saved so far (the series of the "Séquence" option).
  int sequenceCounter() const { return sequenceCounter_; }
  void setSequenceCounter(int counter) { sequenceCounter_ = counter; }

  // --- Handlers ---
  // Start values: current instant 1 January 2010 at 12:00:00 read on the dial, grid side
  // 50 mm, not modified, title "Helvor   ", first page.
  void FormCreate();
  // Commits the field being edited (the dialog stops being the active window, or a command
  // needs every typed value).
  void FormDeactivate();
  void TypeHeureExit();
  void RectgClick();
  void HautfClick();
  void LimiteClick();
  void MijouClick();
  void LoccClick();
  void HvraiClick();
  void NordClick();
  void SudClick();
  void EstClick();
  void OuestClick();
  void DestClick();
  void DouestClick();
  void SequClick();
  void Button1Click();  // "C&alculer": commit, then command 1
  void SimulClick();    // "&Simuler": command 2
  void CaldirClick();   // "&Tracer": command 3
  void OutilClick();    // "E&phémérides"
  void VilleClick();    // "&Ville...": the town search box
  // The towns of the gazetteer whose name holds the text, most populous first, with the
  // rows the search box shows.
  std::vector<TownChoice> townsNamed(std::string_view text) const;
  // A town picked: its latitude and longitude with their sides, and its time zone, as if
  // typed; the complete location is ticked when the longitude group is closed.
  void chooseTown(const Town& town);
  // Test page "Calcule": with the dial's size and the gnomon known, the shadow points of
  // the test plane into the observation fields and, with "Limiter", the test place into
  // the place fields; the test is computed when both points were written.
  void Button2Click();
  // Test page "Trace": with the dial's size and the shadow-caster known, the lit hours of
  // the test plane and its simplified dial.  The drawing then no longer shows the
  // solution.
  void Button3Click();

  // The exit handler of a field.
  void exitField(Field field);
  // A value that a step on the drawing has already stored: the field (a length, a date or
  // a time) shows it as its exit handler shows a value it read, with its companion label,
  // and counts as filled in; no handler runs.  The step refreshes the controls once it
  // has shown all its values.
  void showStepValue(Field field, double value);

  // The group boxes that open and close fields together (None: the fields of no box).
  enum class Group { Box1, Box2, Box3, Box4, Box5, Box6, None };

 private:
  struct EditState {
    std::string text;
    std::string companion;       // the companion label's text
    std::string refusal;         // the text last refused, with an example
    std::string kept;            // the text held when the field's group closed
    bool keptOtherSide = false;  // south latitude, west longitude when it closed
    bool enabled = true;
    bool windowColour = true;
  };
  EditState& edit(Field f) { return edits_[static_cast<std::size_t>(f)]; }
  const EditState& edit(Field f) const { return edits_[static_cast<std::size_t>(f)]; }
  bool& groupState(Group g) { return groups_[static_cast<std::size_t>(g)]; }
  bool groupOpen(Group g) const { return groups_[static_cast<std::size_t>(g)]; }

  void runHandler(Field f, int run);
  bool replaceMarker(Field f);
  void testFieldExit(Field f);
  static int instantOf(Field f);
  void zoneFieldExit();
  void leaveZoneForFixedOffset();
  void followZone();
  std::string zoneClockLabel(const ClockReading& clock, bool later) const;
  void readInstantByZone(int i);
  void noteRefusal(Field f, const std::string& typed, bool accepted);
  void keepAndClear(Field f);
  void giveBack(Field f);
  bool accepts(Field f, double value);
  void store(Field f, double value, bool accepted);
  double storedValue(Field f);
  bool* flagOf(Field f);
  void notifyChange(Field f);
  bool footFits(Field f, double value);
  double footCoordinate(bool isX) const;

  void setFieldOpen(Field f, bool open);
  void openLongitudeGroup();
  void closeLongitudeGroup();
  void clearField(Field f);
  void focus(Field f);
  void signChanged(double& value, double newValue, bool keep, bool clear);
  void copyTestPlace();
  bool keepTest() const;

  Workspace& ws_;
  SurveyTable survey_{ws_};
  Driver* driver_ = nullptr;
  std::array<EditState, static_cast<std::size_t>(Field::Count)> edits_;
  std::array<bool, 7> groups_{};
  std::array<bool, kPageCount> pageVisible_{true, true, true, true, true, false, false};
  bool visible_ = false;
  bool active_ = false;
  bool hasBeenShown_ = false;
  int frontRequests_ = 0;
  int activePage_ = kPageDial;
  std::string focused_;
  int sequenceCounter_ = 0;
  bool clicking_ = false;  // a check box clicked by the user is being handled
  std::map<std::string, std::string> captions_;
  std::map<std::string, std::string> hints_;
  std::array<std::string, 3> typeHeureItems_;
};

// The name of a field ("Cote") and the field of a name.
const char* fieldName(Field f);
bool fieldOfName(const std::string& name, Field& f);
// The field whose value a companion label ("Adate1") shows.
bool fieldOfCompanion(const std::string& label, Field& f);

}  // namespace helvor
