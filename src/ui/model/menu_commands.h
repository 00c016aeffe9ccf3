#pragma once
// The commands of the menu items that are not display toggles, by component name: the file
// commands, printing and the graphic file, the desktop dial, the help pages, the marking
// advice.  The window layer runs an item's display toggle (`MenuModel::toggleClick`) or,
// for any other item, its command from this table; it only shows what a command asks for
// in a window of its own (the advice table).
//
//   MenuCommands commands = menuCommands(model, print, {[&] { adviceWindow.show(model.advice()); }, ...});
//   commands.at("Sauver1")();

#include <functional>
#include <map>
#include <string>

namespace helvor {

class Model;
class PrintCommands;

using MenuCommands = std::map<std::string, std::function<void()>>;

// The windows of their own the window layer shows for a command.  `showAdvice` runs once
// "Co&nseil de marquage" has given its advice (`Model::advice`); without a plane the model's
// error box is all there is.  `showChosenDates` opens the dialog of the chosen dates.
struct CommandWindows {
  std::function<void()> showAdvice;
  std::function<void()> showChosenDates;
};

MenuCommands menuCommands(Model& model, PrintCommands& print, CommandWindows windows);

}  // namespace helvor
