/*
 * Holds the rules by which the simulated desktop looks up, lists and reorders its applications and
 * windows. The records live in maps by pid and window number, while workspaceOrder and stack give
 * the order; a listing walks one of these and looks up each key in the maps. The two must
 * therefore agree: a key in an order without its record makes at() throw.
 */
#include "platform/sim/DesktopModel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace corvella {

namespace {

// Being noreturn, it lets the lookups below use their result right after the check.
[[noreturn]] void misuse(const std::string& what)
{
    throw std::invalid_argument("simulated desktop: " + what);
}

// Raises the request to the minimum, caps it at the maximum, then rounds down to a whole number of
// increments above the minimum. With minimum 100, maximum 170 and increment 30, a request of 200
// becomes 170 and then 100 + 2 * 30 = 160. Rounding comes last and goes down, so it cannot pass
// the maximum; an increment of zero or less skips it.
double grantedLength(double requested, double minimum, std::optional<double> maximum, double increment)
{
    double length = std::max(requested, minimum);
    if (maximum) {
        length = std::min(length, *maximum);
    }
    if (increment > 0) {
        length = minimum + std::floor((length - minimum) / increment) * increment;
    }
    return length;
}

WindowListEntry listEntry(std::uint32_t number, const SimWindow& window)
{
    const SimWindowSpec& spec = window.spec;
    // The list may report another frame than the window's own: listDelta is added to each of the
    // four numbers, so a width of 800 with a delta of 2 is listed as 802.
    const Rect bounds{spec.frame.x + spec.listDelta.x, spec.frame.y + spec.listDelta.y,
                      spec.frame.width + spec.listDelta.width, spec.frame.height + spec.listDelta.height};
    return {.ownerPid = spec.pid, .layer = spec.layer, .alpha = spec.alpha, .windowNumber = number, .bounds = bounds};
}

} // namespace

SimApplication& DesktopModel::runningApplication(std::int32_t pid)
{
    SimApplication* application = findRunning(pid);
    if (application == nullptr) {
        misuse("no running application with pid " + std::to_string(pid));
    }
    return *application;
}

SimApplication& DesktopModel::knownApplication(std::int32_t pid)
{
    const auto found = applications.find(pid);
    if (found == applications.end()) {
        misuse("no application with pid " + std::to_string(pid));
    }
    return found->second;
}

SimWindow& DesktopModel::openWindow(std::uint32_t number)
{
    SimWindow& window = knownWindow(number);
    if (!window.open) {
        misuse("window " + std::to_string(number) + " was removed");
    }
    return window;
}

SimWindow& DesktopModel::knownWindow(std::uint32_t number)
{
    const auto found = windows.find(number);
    if (found == windows.end()) {
        misuse("no window " + std::to_string(number));
    }
    return found->second;
}

SimApplication* DesktopModel::findRunning(std::int32_t pid)
{
    const auto found = applications.find(pid);
    // Terminated applications keep their record in the map, so finding one is not enough.
    return found != applications.end() && found->second.running ? &found->second : nullptr;
}

SimWindow* DesktopModel::findOpenWindow(const AXElement& element)
{
    // A larger id would be cut to 32 bits by the cast below and could hit a real window:
    // 4294967397 would become 101.
    if (element.kind() != AXElement::Kind::window || element.backendId() > UINT32_MAX) {
        return nullptr;
    }
    const auto found = windows.find(static_cast<std::uint32_t>(element.backendId()));
    // The pid must match as well, so an element that pairs a valid number with another process
    // finds nothing.
    if (found == windows.end() || !found->second.open || found->second.spec.pid != element.pid()) {
        return nullptr;
    }
    return &found->second;
}

std::int32_t DesktopModel::addApplication(SimApplicationSpec spec)
{
    if (spec.bundleIdentifier && spec.bundleIdentifier->empty()) {
        misuse("an empty bundle identifier (leave it missing instead)");
    }
    // Pid 0 asks for a free one. The search also skips the pids of terminated applications, as
    // they are still in the map; a pid given explicitly may reuse one of those.
    if (spec.pid == 0) {
        while (applications.contains(nextPid)) {
            ++nextPid;
        }
        spec.pid = nextPid++;
    } else if (findRunning(spec.pid) != nullptr) {
        misuse("pid " + std::to_string(spec.pid) + " is running already");
    }
    const std::int32_t pid = spec.pid;
    // Replaces the record of a terminated application with the same pid. The pid was copied out
    // first because `spec` is moved from here.
    applications.insert_or_assign(pid, SimApplication{.spec = std::move(spec),
                                                      .running = true,
                                                      .focusedWindow = std::nullopt,
                                                      .messagingTimeout = defaultMessagingTimeout,
                                                      .readResults = {}});
    workspaceOrder.push_back(pid);
    return pid;
}

bool DesktopModel::isOwnApplication(std::int32_t pid) const
{
    const auto found = applications.find(pid);
    // Without the test of ownBundleIdentifier, two missing identifiers would compare equal and an
    // application without one would count as ours.
    return found != applications.end() && ownBundleIdentifier &&
           found->second.spec.bundleIdentifier == ownBundleIdentifier;
}

// For our own application this does nothing, so the previous frontmost one stays.
void DesktopModel::makeFrontmost(std::int32_t pid)
{
    if (!isOwnApplication(pid)) {
        frontmost = pid;
    }
}

RunningApplication DesktopModel::record(const SimApplication& application) const
{
    const SimApplicationSpec& spec = application.spec;
    return {.pid = spec.pid,
            .bundleIdentifier = spec.bundleIdentifier,
            .name = spec.name,
            .activationPolicy = spec.activationPolicy,
            .terminated = !application.running,
            .hidden = spec.hidden};
}

std::vector<RunningApplication> DesktopModel::listedApplications() const
{
    std::vector<RunningApplication> listed;
    listed.reserve(workspaceOrder.size());
    for (const std::int32_t pid : workspaceOrder) {
        listed.push_back(record(applications.at(pid)));
    }
    return listed;
}

void DesktopModel::raise(std::uint32_t number)
{
    // Variants of different kinds compare unequal, so a bare list entry never matches a number.
    const auto found = std::find(stack.begin(), stack.end(), StackItem{number});
    if (found != stack.end()) {
        // Moves the one item to the front and keeps the order of the rest: raising 9 in 5, 7, 9
        // gives 9, 5, 7.
        std::rotate(stack.begin(), found, std::next(found));
    }
}

std::vector<WindowListEntry> DesktopModel::windowList() const
{
    std::vector<WindowListEntry> list;
    for (const StackItem& item : stack) {
        // Bare entries are listed exactly as given, at their place in the stack, with none of the
        // checks that windows go through.
        if (const auto* entry = std::get_if<WindowListEntry>(&item)) {
            list.push_back(*entry);
            continue;
        }
        const std::uint32_t number = std::get<std::uint32_t>(item);
        const SimWindow& window = windows.at(number);
        const SimApplication& owner = applications.at(window.spec.pid);
        // Windows that fail this stay in the stack, so one that is shown again reappears at its
        // old depth unless it was raised.
        if (window.open && owner.running && !owner.spec.hidden && !window.spec.minimized) {
            list.push_back(listEntry(number, window));
        }
    }
    return list;
}

std::vector<AXElement> DesktopModel::windowElements(std::int32_t pid) const
{
    std::vector<AXElement> elements;
    for (const StackItem& item : stack) {
        // Bare list entries have no element. Hidden and minimised windows do, although
        // windowList() leaves them out.
        const auto* number = std::get_if<std::uint32_t>(&item);
        if (number != nullptr && windows.at(*number).spec.pid == pid) {
            elements.push_back(windowElementOf(pid, *number));
        }
    }
    return elements;
}

void DesktopModel::log(SimCall call)
{
    calls.push_back(std::move(call));
}

// Width and height are worked out independently, each under its own minimum, maximum and
// increment.
Size grantedSize(const SimSizeRules& rules, Size requested)
{
    const auto maximum = rules.maximum;
    return {grantedLength(requested.width, rules.minimum.width,
                          maximum ? std::optional(maximum->width) : std::nullopt, rules.increment.width),
            grantedLength(requested.height, rules.minimum.height,
                          maximum ? std::optional(maximum->height) : std::nullopt, rules.increment.height)};
}

bool hasFixedSize(const SimSizeRules& rules)
{
    // Without a maximum the size is never fixed; the increment plays no part.
    return rules.maximum && *rules.maximum == rules.minimum;
}

AXElement windowElementOf(std::int32_t pid, std::uint32_t number)
{
    return AXElement(AXElement::Kind::window, pid, number);
}

} // namespace corvella
