#pragma once
// The main window's frame as the model sees it: where it stands, how small it may get,
// whether it is shown, maximized, compact (the desktop dial) or kept above the other
// windows.  The window layer writes the user's moves and resizes into it and, whenever the
// model asks the host to refresh the controls, shows what the model has set.  Whether the
// data-entry dialog is shown, and in front as the active window, is the dialog model's.

namespace helvor {

struct WindowBounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowBounds&) const = default;
};

// How the window system shows the main window.
enum class WindowShow { Normal, Maximized, FullScreen, Minimized };

struct WindowFrame {
  // The bounds of the normal (not maximized) window.
  WindowBounds bounds;
  int minWidth = 0;
  int minHeight = 0;
  bool visible = false;
  bool maximized = false;
  // The desktop dial: a sizeable tool window showing only the drawing, without menus,
  // memos and labels, whose popup menu comes up on a right click.
  bool compact = false;
  bool stayOnTop = false;
  bool acceptsDroppedFiles = true;
};

}  // namespace helvor
