// Looks at top-level X11 windows from outside, for the host's window test.
//   x11_probe geometry TITLE   waits for a mapped window titled TITLE; prints "x y width height"
//   x11_probe close TITLE      asks that window to close, as a window manager does
//   x11_probe count TITLE      prints how many mapped windows are titled TITLE, at once
//   x11_probe top              prints the title of the topmost mapped window
//   x11_probe cover TITLE      maps a screen-sized window titled TITLE and keeps it until killed
//   x11_probe identity TITLE   prints what docks group that window by, one per line:
//                              "class INSTANCE CLASS", "icon CARDINALS"
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Asks the server for the number behind a name and waits for the reply. The 0 means the atom is
// created if it does not exist yet. Without a reply the result is XCB_ATOM_NONE. Replies in xcb
// are allocated with malloc, so the caller frees them, here and below.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

// Reads WM_NAME, at most 256 units of four bytes, which is 1024 bytes. A window that has no title,
// or that vanished in the meantime, gives an empty string.
std::string title(xcb_connection_t* c, xcb_window_t w) {
    auto* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
    std::string result;
    if (reply) {
        // The value is not terminated by a zero byte, so its length has to be passed along.
        result.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                      xcb_get_property_value_length(reply));
        std::free(reply);
    }
    return result;
}

// Looks at the root's direct children only and returns the first match from the bottom of the
// stack. The loop condition relies on XCB_WINDOW_NONE being 0.
xcb_window_t findMapped(xcb_connection_t* c, xcb_window_t root, const std::string& wanted) {
    auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree)
        return XCB_WINDOW_NONE;
    xcb_window_t found = XCB_WINDOW_NONE;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
        auto* attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
        // Viewable means that the window and its ancestors are mapped. The reply is null if the
        // window was destroyed after the tree was read.
        const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (mapped && title(c, children[i]) == wanted)
            found = children[i];
    }
    // children points into this reply, so it can be freed only after the loop.
    std::free(tree);
    return found;
}

// Keeps the server's order, so back() is the topmost mapped window. Main relies on that for "top".
std::vector<xcb_window_t> mappedInStackingOrder(xcb_connection_t* c, xcb_window_t root) {
    std::vector<xcb_window_t> result;
    auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree)
        return result;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {  // bottom to top
        auto* attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE) {
            result.push_back(children[i]);
        }
        std::free(attributes);
    }
    std::free(tree);
    return result;
}

// A property's raw bytes (strings) or 32-bit items (cardinals); empty when unset.
std::string property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name, long* items = nullptr) {
    // The limit counts units of four bytes: 1 << 22 of them are 16 MiB, room for large icons.
    auto* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 22), nullptr);
    std::string result;
    if (reply) {
        result.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                      xcb_get_property_value_length(reply));  // in bytes
        // value_len counts items of the property's own format, while the string's length is in
        // bytes: 258 cardinals are 1032 bytes. Without a reply items is left untouched, so the
        // caller has to initialise it.
        if (items)
            *items = reply->value_len;
        std::free(reply);
    }
    return result;
}

void identity(xcb_connection_t* c, xcb_window_t w) {
    // WM_CLASS holds two strings, each ended by a zero byte. The loops below turn "app\0App\0"
    // into "app App", which printf can print whole.
    std::string wmClass = property(c, w, XCB_ATOM_WM_CLASS);
    for (char& ch : wmClass)
        if (ch == '\0')
            ch = ' ';
    while (!wmClass.empty() && wmClass.back() == ' ') wmClass.pop_back();
    std::printf("class %s\n", wmClass.c_str());
    long cardinals = 0;
    // Only the count is used. Each icon is stored as width, height and then one cardinal per
    // pixel, so a single 16x16 icon gives 2 + 256 = 258, and an unset property gives 0.
    property(c, w, atom(c, "_NET_WM_ICON"), &cardinals);
    std::printf("icon %ld\n", cardinals);
}

// Creates the window, announces it and then stays in the event loop, because the server destroys a
// client's windows when its connection closes.
int cover(xcb_connection_t* c, const char* name) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, screen->width_in_pixels,
                      screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    // Set before mapping, so the window already has its title when others first see it. With
    // format 8 the length is in bytes.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        std::strlen(name), name);
    xcb_map_window(c, window);
    // Requests wait in a buffer in the client; without the flush the window might not appear
    // before the line below is printed.
    xcb_flush(c);
    std::printf("covered\n");
    // Output to a pipe is buffered in full, so a reader waiting for this line would otherwise not
    // get it while the probe runs.
    std::fflush(stdout);
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) std::free(event);
    // Reached when xcb_wait_for_event returns null, which means that the connection has failed.
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool top = argc == 2 && std::strcmp(argv[1], "top") == 0;
    if (argc != 3 && !top) {
        std::fprintf(
            stderr,
            "usage: x11_probe geometry|close|count|cover|identity TITLE, or x11_probe top\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "x11_probe: no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (top) {
        const auto windows = mappedInStackingOrder(c, root);
        std::printf("%s\n", windows.empty() ? "" : title(c, windows.back()).c_str());
        return 0;
    }
    if (std::strcmp(argv[1], "count") == 0) {
        int count = 0;
        for (xcb_window_t w : mappedInStackingOrder(c, root)) count += title(c, w) == argv[2];
        std::printf("%d\n", count);
        return 0;
    }
    if (std::strcmp(argv[1], "cover") == 0)
        return cover(c, argv[2]);
    xcb_window_t window = XCB_WINDOW_NONE;
    for (int i = 0; i < 600 && !window; ++i) {  // up to a minute
        window = findMapped(c, root, argv[2]);
        if (!window)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!window) {
        std::fprintf(stderr, "x11_probe: no mapped window titled %s\n", argv[2]);
        return 1;
    }
    if (std::strcmp(argv[1], "geometry") == 0) {
        auto* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
        if (!g)
            return 1;
        std::printf("%d %d %d %d\n", g->x, g->y, g->width, g->height);
        std::free(g);
    } else if (std::strcmp(argv[1], "identity") == 0) {
        identity(c, window);
    } else {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom(c, "WM_PROTOCOLS");
        event.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        // A round trip before hanging up: the X server drops the requests of a
        // client that is already gone when it wakes, so a flush alone can lose
        // the message.
        const xcb_void_cookie_t sent = xcb_send_event_checked(
            c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        if (xcb_generic_error_t* error = xcb_request_check(c, sent)) {
            std::fprintf(stderr, "x11_probe: close refused by the X server (error %d)\n",
                         error->error_code);
            std::free(error);
            xcb_disconnect(c);
            return 1;
        }
    }
    xcb_disconnect(c);
    return 0;
}
