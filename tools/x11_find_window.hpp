// Finding a program's window on an X display by its title, for the tools that watch the game from outside.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace astro_tools {

/// The first window at or under `under` whose name is `title`, depth first; 0 when there is none.
inline ::Window FindWindow(Display* display, ::Window under, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, under, &name) != 0 && name != nullptr) {
        const bool match = title == name;
        XFree(name);
        if (match) return under;
    }
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) return 0;
    ::Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) found = FindWindow(display, children[i], title);
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace astro_tools
