/*
 * Maps menu item names to their commands. File, desktop-dial, help and advice items call the
 * model, while export and printing items call the print commands. The lambdas hold references to
 * both, so the table must not outlive them. The window callbacks are moved into their lambdas and
 * each runs only when set.
 */
#include "ui/model/menu_commands.h"

#include <utility>

#include "ui/model/model.h"
#include "ui/model/print_commands.h"

namespace helvor {

MenuCommands menuCommands(Model& model, PrintCommands& print, CommandWindows windows) {
  Model& m = model;
  PrintCommands& p = print;
  return {
      {"Nouveau1", [&m] { m.Nouveau1Click(); }},
      {"Ouvrir1", [&m] { m.Ouvrir1Click(); }},
      {"Sauver1", [&m] { m.Sauver1Click(); }},
      {"Sauversous1", [&m] { m.Sauversous1Click(); }},
      {"Sauverlimage1", [&p] { p.Sauverlimage1Click(); }},
      {"FichierDxf1", [&m] { m.FichierDxf1Click(); }},
      {"Gabarit1", [&p] { p.Gabarit1Click(); }},
      {"Imprimer1", [&p] { p.Imprimer1Click(); }},
      {"DemiFormat1", [&p] { p.DemiFormat1Click(); }},
      {"PleinFormat1", [&p] { p.PleinFormat1Click(); }},
      {"N2formats1", [&p] { p.N2formats1Click(); }},
      {"N4formats1", [&p] { p.N4formats1Click(); }},
      {"VraieGrandeur1", [&p] { p.VraieGrandeur1Click(); }},
      {"RegleEchelle1", [&p] { p.RegleEchelle1Click(); }},
      {"Quitter1", [&m] { m.Quitter1Click(); }},
      {"TableCoord1", [&m] { m.TableCoord1Click(); }},
      {"Saisies1", [&m] { m.Saisies1Click(); }},
      {"CadBur1", [&m] { m.CadBur1Click(); }},
      {"Conseil1",
       [&m, show = std::move(windows.showAdvice)] {
         // The advice window opens only when Conseil1Click reports success, so without a plane the
         // model's error box is all that is shown.
         if (m.Conseil1Click() && show) show();
       }},
      {"DatesChoisies1",
       [show = std::move(windows.showChosenDates)] {
         // Only the window callback runs here; the model is not called.
         if (show) show();
       }},
      {"Aide1", [&m] { m.Aide1Click(); }},
      {"ManuelUtil1", [&m] { m.ManuelUtil1Click(); }},
      {"Apropos2", [&m] { m.Apropos2Click(); }},
      {"TjsVisible1", [&m] { m.TjsVisible1Click(); }},
      {"RetHelvor1", [&m] { m.RetHelvor1Click(); }},
  };
}

}  // namespace helvor
