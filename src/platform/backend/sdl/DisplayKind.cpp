/*
 * Asks an X server for DRI3 or DRI2; any other window system, a failed window query or a build
 * without X11 counts as hardware.
 */
#include "platform/backend/sdl/DisplayKind.h"

#include <SDL.h>
#include <SDL_syswm.h>
#ifdef BRINDLEMOOR_HAVE_X11
#include <X11/Xlib.h>
#endif

bool DrawsOnGraphicsHardware(SDL_Window* window) {
#ifdef BRINDLEMOOR_HAVE_X11
    SDL_SysWMinfo wm;
    // SDL refuses the query unless the version is filled in first.
    SDL_VERSION(&wm.version);
    if (SDL_GetWindowWMInfo(window, &wm) && wm.subsystem == SDL_SYSWM_X11) {
        int opcode = 0, event = 0, error = 0;
        return XQueryExtension(wm.info.x11.display, "DRI3", &opcode, &event, &error) ||
               XQueryExtension(wm.info.x11.display, "DRI2", &opcode, &event, &error);
    }
#else
    (void)window;
#endif
    return true;
}
