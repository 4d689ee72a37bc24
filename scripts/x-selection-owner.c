/* Exits 0 when every X selection named on the command line has an owner,
 * 1 when one has none, 2 when the display cannot be reached. Lets the test
 * scripts wait for a window manager (WM_S0) or a tray (_NET_SYSTEM_TRAY_S0)
 * to be ready instead of sleeping for a guessed time. */
#include <stdlib.h>
#include <string.h>
#include <xcb/xcb.h>

int main(int argc, char** argv) {
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c))
        return 2;
    int status = 0;
    for (int i = 1; i < argc && status == 0; ++i) {
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, (uint16_t)strlen(argv[i]), argv[i]), NULL);
        if (!atom)
            return 2;
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), NULL);
        if (!owner || owner->owner == XCB_NONE)
            status = 1;
        free(owner);
        free(atom);
    }
    xcb_disconnect(c);
    return status;
}
