// A small X client for the backend's tests: one process that opens several
// windows on request, for what xterm cannot show (more than one window in a
// process, a fixed-size window, a dialog, a dock that reserves space) and
// that publishes desktop settings as an XSETTINGS manager would.
//
// Commands, one per line on standard input:
//   window NAME WIDTH HEIGHT   an untyped top-level window
//   fixed NAME WIDTH HEIGHT    one whose minimum and maximum sizes are equal
//   capped NAME WIDTH HEIGHT MAXWIDTH MAXHEIGHT
//                              one with a maximum size
//   aspect NAME WIDTH HEIGHT X Y
//                              one held to the aspect ratio X:Y
//   dialog NAME PARENT         an untyped window transient for PARENT
//   dock NAME HEIGHT           a dock along the top edge reserving HEIGHT
//   close NAME                 destroys the window
//   animations on|off          publishes Gtk/EnableAnimations
//   dpi N                      publishes Xft/DPI, the desktop's font resolution
// Each command is answered on standard output: "mapped NAME 0xID" once the
// window is shown, "closed NAME", "published", or "error ...".
//
// Its windows carry a _NET_WM_PID of 1 without the WM_CLIENT_MACHINE that
// would vouch for it, so their owner can only be found through the X server's
// own records.

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

namespace {

struct Client {
    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
    std::map<std::string, xcb_window_t> windows;
    xcb_window_t settingsOwner = XCB_WINDOW_NONE;
    // The integer settings published so far, each with the serial of its
    // last change.
    std::map<std::string, std::pair<std::int32_t, std::uint32_t>> settings;
    std::uint32_t serial = 0;
};

xcb_atom_t atom(Client& client, const std::string& name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        client.connection, xcb_intern_atom(client.connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr);
    const xcb_atom_t result = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

void setCardinals(Client& client, xcb_window_t window, const std::string& property, const std::uint32_t* values,
                  std::uint32_t count)
{
    xcb_change_property(client.connection, XCB_PROP_MODE_REPLACE, window, atom(client, property), XCB_ATOM_CARDINAL,
                        32, count, values);
}

void setText(Client& client, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const std::string& text)
{
    xcb_change_property(client.connection, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                        static_cast<std::uint32_t>(text.size()), text.data());
}

xcb_window_t createWindow(Client& client, const std::string& name, std::uint16_t width, std::uint16_t height)
{
    const xcb_window_t window = xcb_generate_id(client.connection);
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(client.connection, XCB_COPY_FROM_PARENT, window, client.screen->root, 50, 50, width, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, client.screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    setText(client, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, name);
    setText(client, window, atom(client, "_NET_WM_NAME"), atom(client, "UTF8_STRING"), name);
    const std::string wmClass("corvella-test-client\0CorvellaTestClient", 40);
    setText(client, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, wmClass);
    const std::uint32_t foreignPid = 1;
    setCardinals(client, window, "_NET_WM_PID", &foreignPid, 1);
    client.windows[name] = window;
    return window;
}

bool mapAndWait(Client& client, const std::string& name)
{
    const xcb_window_t window = client.windows[name];
    xcb_map_window(client.connection, window);
    xcb_flush(client.connection);
    while (xcb_generic_event_t* event = xcb_wait_for_event(client.connection)) {
        const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
                            reinterpret_cast<xcb_map_notify_event_t*>(event)->window == window;
        std::free(event);
        if (mapped) {
            std::printf("mapped %s 0x%x\n", name.c_str(), window);
            return true;
        }
    }
    return false;
}

void openWithHints(Client& client, const std::string& name, std::uint16_t width, std::uint16_t height,
                   xcb_size_hints_t hints)
{
    const xcb_window_t window = createWindow(client, name, width, height);
    xcb_icccm_set_wm_normal_hints(client.connection, window, &hints);
}

// The size hints of the windows that commands other than "window" open.
xcb_size_hints_t sizeHints(const std::string& command, int width, int height, std::int32_t first, std::int32_t second)
{
    xcb_size_hints_t hints{};
    if (command == "fixed") {
        xcb_icccm_size_hints_set_min_size(&hints, width, height);
        xcb_icccm_size_hints_set_max_size(&hints, width, height);
    } else if (command == "capped") {
        xcb_icccm_size_hints_set_max_size(&hints, first, second);
    } else {
        xcb_icccm_size_hints_set_aspect(&hints, first, second, first, second);
    }
    return hints;
}

void openDock(Client& client, const std::string& name, std::uint32_t height)
{
    const xcb_window_t window = createWindow(client, name, client.screen->width_in_pixels,
                                             static_cast<std::uint16_t>(height));
    const xcb_atom_t dockType = atom(client, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(client.connection, XCB_PROP_MODE_REPLACE, window, atom(client, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &dockType);
    const std::uint32_t strut[12] = {0, 0, height, 0, 0, 0, 0, 0, 0, client.screen->width_in_pixels - 1u, 0, 0};
    setCardinals(client, window, "_NET_WM_STRUT_PARTIAL", strut, 12);
}

// The settings data in the layout of the XSETTINGS protocol, in this
// machine's byte order.
std::string settingsData(const Client& client)
{
    std::string data;
    const auto append = [&](const void* bytes, std::size_t size) {
        data.append(static_cast<const char*>(bytes), size);
    };
    const std::uint32_t one = 1;
    const char byteOrder = *reinterpret_cast<const char*>(&one) == 1 ? 0 : 1;
    const auto count = static_cast<std::uint32_t>(client.settings.size());
    data.push_back(byteOrder);
    data.append(3, '\0');
    append(&client.serial, 4);
    append(&count, 4);
    for (const auto& [name, setting] : client.settings) {
        data.push_back(0);  // integer
        data.push_back(0);
        const auto nameLength = static_cast<std::uint16_t>(name.size());
        append(&nameLength, 2);
        data += name;
        data.append((4 - name.size() % 4) % 4, '\0');
        append(&setting.second, 4);
        append(&setting.first, 4);
    }
    return data;
}

void publishSetting(Client& client, const std::string& name, std::int32_t value)
{
    client.settings[name] = {value, ++client.serial};
    if (client.settingsOwner == XCB_WINDOW_NONE) {
        client.settingsOwner = xcb_generate_id(client.connection);
        xcb_create_window(client.connection, XCB_COPY_FROM_PARENT, client.settingsOwner, client.screen->root, 0, 0, 1,
                          1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, client.screen->root_visual, 0, nullptr);
        xcb_set_selection_owner(client.connection, client.settingsOwner, atom(client, "_XSETTINGS_S0"),
                                XCB_CURRENT_TIME);
    }
    const xcb_atom_t settings = atom(client, "_XSETTINGS_SETTINGS");
    setText(client, client.settingsOwner, settings, settings, settingsData(client));
    std::free(xcb_get_input_focus_reply(client.connection, xcb_get_input_focus(client.connection), nullptr));
    std::printf("published\n");
}

void run(Client& client, const std::string& line)
{
    std::istringstream words(line);
    std::string command;
    std::string name;
    words >> command >> name;
    if (command == "window" || command == "fixed" || command == "capped" || command == "aspect") {
        int width = 0;
        int height = 0;
        std::int32_t first = 0;
        std::int32_t second = 0;
        words >> width >> height >> first >> second;
        const auto shortWidth = static_cast<std::uint16_t>(width);
        const auto shortHeight = static_cast<std::uint16_t>(height);
        if (command == "window") {
            createWindow(client, name, shortWidth, shortHeight);
        } else {
            openWithHints(client, name, shortWidth, shortHeight, sizeHints(command, width, height, first, second));
        }
        mapAndWait(client, name);
    } else if (command == "dialog") {
        std::string parent;
        words >> parent;
        const xcb_window_t window = createWindow(client, name, 300, 200);
        xcb_icccm_set_wm_transient_for(client.connection, window, client.windows[parent]);
        mapAndWait(client, name);
    } else if (command == "dock") {
        std::uint32_t height = 0;
        words >> height;
        openDock(client, name, height);
        mapAndWait(client, name);
    } else if (command == "close") {
        xcb_destroy_window(client.connection, client.windows[name]);
        client.windows.erase(name);
        std::free(xcb_get_input_focus_reply(client.connection, xcb_get_input_focus(client.connection), nullptr));
        std::printf("closed %s\n", name.c_str());
    } else if (command == "animations") {
        publishSetting(client, "Gtk/EnableAnimations", name == "on" ? 1 : 0);
    } else if (command == "dpi") {
        // In 1024ths of a dot per inch.
        publishSetting(client, "Xft/DPI", static_cast<std::int32_t>(std::stoi(name) * 1024));
    } else {
        std::printf("error unknown command %s\n", command.c_str());
    }
    std::fflush(stdout);
}

} // namespace

int main()
{
    Client client;
    client.connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(client.connection) != 0) {
        std::fprintf(stderr, "cannot connect to the display\n");
        return 1;
    }
    client.screen = xcb_setup_roots_iterator(xcb_get_setup(client.connection)).data;
    std::string line;
    while (std::getline(std::cin, line)) {
        run(client, line);
    }
    xcb_disconnect(client.connection);
    return 0;
}
