/*
 * Works out the process id behind each window in two passes. The first reads the pid and machine
 * properties of every window and accepts a pid only from this host; the second asks the X server
 * about the windows that are left. In each pass the requests are sent before the first reply is
 * awaited, so the cost does not grow by a round trip per window. Windows, cookies and results are
 * matched by index throughout.
 */
#include "platform/x11/WindowPids.h"

#include <unistd.h>

#include <climits>
#include <string>

#include <xcb/res.h>

#include "platform/x11/XcbProperty.h"

namespace corvella::x11 {

namespace {

const std::string& localHostName()
{
    // Asked once and kept for the life of the process, so a later change of host name is not seen.
    // An empty string stands for failure.
    static const std::string name = [] {
        // The buffer is zeroed and its last byte is never offered to gethostname, so the name ends
        // in a null even if it was cut short.
        char buffer[HOST_NAME_MAX + 1] = {};
        if (::gethostname(buffer, sizeof buffer - 1) != 0) {
            return std::string();
        }
        return std::string(buffer);
    }();
    return name;
}

bool namesThisHost(const std::optional<std::string>& machine)
{
    // An unknown machine or an unknown local name counts as foreign, since a pid from another host
    // could match an unrelated local process.
    if (!machine || localHostName().empty()) {
        return false;
    }
    // The property may carry a terminating null.
    std::string name = *machine;
    while (!name.empty() && name.back() == '\0') {
        name.pop_back();
    }
    return name == localHostName();
}

std::optional<std::int32_t> validPid(std::uint32_t value)
{
    // The property is an unsigned 32-bit number but pids are signed and positive: 0 and 2147483648
    // are refused, 2147483647 passes.
    if (value == 0 || value > static_cast<std::uint32_t>(INT32_MAX)) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> pidFromResourceReply(const xcb_res_query_client_ids_reply_t* reply)
{
    for (auto it = xcb_res_query_client_ids_ids_iterator(reply); it.rem > 0; xcb_res_client_id_value_next(&it)) {
        // The entry must both be of the pid kind and carry a value before that value is read. The
        // first such entry decides, even when validPid refuses it.
        if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) != 0 &&
            xcb_res_client_id_value_value_length(it.data) >= 1) {
            return validPid(*xcb_res_client_id_value_value(it.data));
        }
    }
    return std::nullopt;
}

} // namespace

WindowPids readWindowPids(XcbConnection& connection, std::span<const xcb_window_t> windows, Deadline deadline)
{
    return collectWindowPids(connection, requestWindowPids(connection, windows), deadline);
}

WindowPidsRequest requestWindowPids(XcbConnection& connection, std::span<const xcb_window_t> windows)
{
    WindowPidsRequest request;
    // The window ids are copied because the caller's span need not live until the replies are
    // collected.
    request.windows.assign(windows.begin(), windows.end());
    for (const xcb_window_t window : windows) {
        request.cookies.emplace_back(
            connection.requestProperty(window, connection.ewmh()->_NET_WM_PID, XCB_ATOM_CARDINAL),
            connection.requestProperty(window, XCB_ATOM_WM_CLIENT_MACHINE));
    }
    return request;
}

WindowPids collectWindowPids(XcbConnection& connection, const WindowPidsRequest& request, Deadline deadline)
{
    const auto& windows = request.windows;
    const auto& cookies = request.cookies;
    WindowPids result;
    // Each entry starts out empty, which is also the final answer for a window that neither pass
    // resolves.
    result.pids.resize(windows.size());
    std::vector<std::size_t> unresolved;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // Both replies are awaited for every window, even if the pid turns out to be missing.
        const auto pid = connection.await<xcb_get_property_reply_t>(cookies[i].first.sequence, deadline);
        const auto machine = connection.await<xcb_get_property_reply_t>(cookies[i].second.sequence, deadline);
        noteFailure(result.status, pid.status);
        noteFailure(result.status, machine.status);
        const auto value = propertyFirstItem(pid.value.get());
        if (value && namesThisHost(propertyBytes(machine.value.get()))) {
            result.pids[i] = validPid(*value);
        }
        if (!result.pids[i]) {
            unresolved.push_back(i);
        }
    }
    std::vector<xcb_res_query_client_ids_cookie_t> resourceCookies;
    for (const std::size_t i : unresolved) {
        const xcb_res_client_id_spec_t spec{windows[i], XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        resourceCookies.push_back(xcb_res_query_client_ids(connection.raw(), 1, &spec));
    }
    // k counts the second pass and unresolved[k] leads back to the window: if only the third of
    // three windows is left, k = 0 fills pids[2].
    for (std::size_t k = 0; k < unresolved.size(); ++k) {
        const auto reply = connection.await<xcb_res_query_client_ids_reply_t>(resourceCookies[k].sequence, deadline);
        noteFailure(result.status, reply.status);
        if (reply) {
            result.pids[unresolved[k]] = pidFromResourceReply(reply.value.get());
        }
    }
    // After a noted failure no partial result is handed out, yet the vector keeps one entry per
    // window so that callers can still index it.
    if (result.status != ReplyStatus::ok) {
        result.pids.assign(windows.size(), std::nullopt);
    }
    return result;
}

} // namespace corvella::x11
