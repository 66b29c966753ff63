/*
 * Runs the camera as an INDI device on libindi's event loop. Client requests are checked against
 * the DriverRequests limits, handed to the program's camera functions, and each exposure or guide
 * pulse is carried forward by IEAddTimer callbacks. main_, guide_ and the two pulses_ hold the
 * state those callbacks share, and a timer id of -1 means none is scheduled. A frame read that
 * falls due is only marked readPending; RunPendingReads performs it once no pulse is active, so
 * the last EndPulse runs any read that waited. Connect reads the settings and finds the camera
 * that the exposure, pulse and filter paths then use.
 */
#include "OrvexK7Driver.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>

#include "DriverRequests.h"
#include "camera/CameraRequests.h"
#include "camera/GuideCameraSettings.h"
#include "camera/GuiderExposure.h"
#include "camera/MainExposure.h"
#include "camera/ReadoutState.h"
#include "camera/SerialPort.h"
#include "camera/UsbLink.h"
#include "guiding/TelescopeDrive.h"
#include "imaging/ImageStore.h"
#include "platform/Clock.h"
#include "platform/InputFile.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"

namespace orvex::indi {

namespace {

constexpr const char* DEVICE_NAME = "ORVEX K7";
// Pixel size in micrometres (the FITS header's PIXSIZE1 and PIXSIZE2).
constexpr float PIXEL_WIDTH_UM = 9.8f;
constexpr float PIXEL_HEIGHT_UM = 12.6f;
// Every frame buffer is sized at two bytes per pixel to match these 16 bits.
constexpr int BITS_PER_PIXEL = 16;
// The guide camera's frame: 290 rows of 500 one-byte pixels, each laid as
// the high byte of a 16-bit word, as the program lays it.
constexpr int GUIDER_WIDTH = 500;
constexpr int GUIDER_HEIGHT = 290;

// A host-timed exposure empties the sensor's readout register this often,
// as the program's exposures do.
constexpr std::int64_t CLEAN_INTERVAL_MS = 10000;
// How often a host-timed exposure tells its clients the time left.
constexpr std::int64_t PROGRESS_INTERVAL_MS = 1000;
// A pulse's timer fires this long before the pulse ends; the last stretch
// is waited out on the clock, so the pulse ends on the millisecond.
constexpr std::int64_t PULSE_FINISH_MS = 10;

// Clamps to 0..2^30 so a negative delay becomes 0, for example a pulse under 10 ms or a wake
// already past, and the cast to int cannot overflow.
int Milliseconds(std::int64_t ms) { return static_cast<int>(std::clamp<std::int64_t>(ms, 0, 1 << 30)); }

}  // namespace

// ui_ forwards each line to LogLinkMessage. Each Pulse gets a back-pointer because PulseTimerFired
// receives only the Pulse, not the driver.
OrvexK7Driver::OrvexK7Driver() : FilterInterface(this), ui_([this](const std::string& line) { LogLinkMessage(line); }) {
    setVersion(1, 0);
    // From here on, the message boxes of the camera code land in the driver's log through ui_.
    SetUi(&ui_);
    for (int axis : {AXIS_RA, AXIS_DE}) {
        pulses_[axis].driver = this;
        pulses_[axis].axis = static_cast<INDI_EQ_AXIS>(axis);
    }
}

// The Ui handed out in the constructor is withdrawn before ui_ is destroyed.
OrvexK7Driver::~OrvexK7Driver() { SetUi(nullptr); }

const char* OrvexK7Driver::getDefaultName() { return DEVICE_NAME; }

void OrvexK7Driver::LogLinkMessage(const std::string& line) { LOGF_WARN("%s", line.c_str()); }

bool OrvexK7Driver::initProperties() {
    CCD::initProperties();
    FilterInterface::initProperties(FILTER_TAB);
    // Subframes: the camera reads any window of its sensor. No binning.
    SetCCDCapability(CCD_CAN_ABORT | CCD_CAN_SUBFRAME | CCD_HAS_GUIDE_HEAD | CCD_HAS_ST4_PORT);
    setDriverInterface(getDriverInterface() | FILTER_INTERFACE);
    addCaptureFormat({"INDI_MONO", "Mono", BITS_PER_PIXEL, true});
    // The client limits use the same constants the Check functions test, so the client's range and
    // the driver's refusals agree.
    PrimaryCCD.setMinMaxStep("CCD_EXPOSURE", "CCD_EXPOSURE_VALUE", MAIN_EXPOSURE_MIN_S, MAIN_EXPOSURE_MAX_S, 0.001,
                             false);
    GuideCCD.setMinMaxStep("GUIDER_EXPOSURE", "GUIDER_EXPOSURE_VALUE", GUIDER_EXPOSURE_MIN_S, GUIDER_EXPOSURE_MAX_S,
                           0.01, false);
    addAuxControls();
    return true;
}

bool OrvexK7Driver::updateProperties() {
    // The chip sizes are set only while connected. The full main buffer is 500 × 290 × 2 = 290000
    // bytes.
    if (isConnected()) {
        SetCCDParams(SENSOR_WIDTH, SENSOR_HEIGHT, BITS_PER_PIXEL, PIXEL_WIDTH_UM, PIXEL_HEIGHT_UM);
        SetGuiderParams(GUIDER_WIDTH, GUIDER_HEIGHT, BITS_PER_PIXEL, PIXEL_WIDTH_UM, PIXEL_HEIGHT_UM);
        PrimaryCCD.setFrameBufferSize(SENSOR_WIDTH * SENSOR_HEIGHT * 2);
        GuideCCD.setFrameBufferSize(GUIDER_WIDTH * GUIDER_HEIGHT * 2);
    }
    CCD::updateProperties();
    FilterInterface::updateProperties();
    return true;
}

bool OrvexK7Driver::ISNewNumber(const char* dev, const char* name, double values[], char* names[], int n) {
    // Only the filter slot number goes to FilterInterface; every other number goes to the CCD
    // base.
    if (dev && std::strcmp(dev, getDeviceName()) == 0 && std::strcmp(name, FilterSlotNP.name) == 0)
        return FilterInterface::processNumber(dev, name, values, names, n);
    return CCD::ISNewNumber(dev, name, values, names, n);
}

bool OrvexK7Driver::ISNewText(const char* dev, const char* name, char* texts[], char* names[], int n) {
    // filterNamesMade_ is tested before FilterNameTP->name is compared, so the name is never read
    // before GetFilterNames has made it.
    if (dev && std::strcmp(dev, getDeviceName()) == 0 && filterNamesMade_ && std::strcmp(name, FilterNameTP->name) == 0)
        return FilterInterface::processText(dev, name, texts, names, n);
    return CCD::ISNewText(dev, name, texts, names, n);
}

// ---- Connection ----

void OrvexK7Driver::LoadProgramSettings() {
    // Read only: a missing or damaged file leaves the defaults and is not
    // rewritten, as the program would.
    InputFile file(SETTINGS_FILE);
    // A missing settings file is not an error: the connection goes on with the defaults.
    if (!file.IsOpen()) {
        LOG_INFO("No settings file of the program: the camera's defaults are used.");
        return;
    }
    if (ReadSettingsRecord(file) != DecodeStatus::Complete)
        LOG_WARN("The program's settings file is short or damaged: defaults stand for what it lacks.");
}

bool OrvexK7Driver::Connect() {
    // The settings are read first, because the filter count below comes from settings.noOfFilters.
    LoadProgramSettings();
    if (FindCamera() != FindResult::Ok) {
        ReleaseCamera();
        return false;
    }
    SendStartupRequest();
    // The count is clamped to 1..FILTER_POSITIONS, so a setting of 0 still gives one slot and the
    // slot range 1..1.
    filterCount_ = std::clamp<int>(settings.noOfFilters, 1, FILTER_POSITIONS);
    FilterSlotN[0].min = 1;
    FilterSlotN[0].max = filterCount_;
    if (filterNamesMade_) {  // names of an earlier connection: made afresh from the settings
        deleteProperty(FilterNameTP->name);
        delete[] FilterNameT;
        delete FilterNameTP;
        FilterNameTP = nullptr;
        FilterNameT = nullptr;
        // Until GetFilterNames runs again, ISNewText sends filter-name texts to the CCD base.
        filterNamesMade_ = false;
    }
    LOGF_INFO("Camera found at %s.", usbLink.cameraPath.c_str());
    return true;
}

bool OrvexK7Driver::Disconnect() {
    // Timers are stopped before the camera is released, so no callback reaches a released camera.
    StopTimer(main_.timer);
    StopTimer(guide_.timer);
    main_ = Exposure{};
    guide_ = Exposure{};
    for (Pulse& pulse : pulses_) {
        StopTimer(pulse.timer);
        pulse.active = false;
    }
    // A port left with bits set is switched off, but only when the camera is still there to
    // receive it. The bits are zeroed either way.
    if (usbLink.guidePortBits != 0 && !CameraLost()) {
        usbLink.guidePortBits = 0;
        SendGuidePort();
    }
    usbLink.guidePortBits = 0;
    ReleaseCamera();
    return true;
}

bool OrvexK7Driver::CameraThere() {
    if (!CameraLost()) return true;
    // CameraReachable looks for the camera again; a success lets the request go on.
    if (CameraReachable()) {
        LOG_INFO("The camera is back.");
        return true;
    }
    LOG_ERROR("The camera is not there: the request is refused.");
    return false;
}

// Safe to call with -1 and safe to call twice, since the id is reset to -1 after removal.
void OrvexK7Driver::StopTimer(int& timer) {
    if (timer >= 0) IERmTimer(timer);
    timer = -1;
}

// ---- Main camera ----

bool OrvexK7Driver::StartExposure(float duration) {
    // The exposure is refused before the camera is touched, so a bad duration sends nothing.
    const MainExposure request = CheckMainExposure(duration);
    if (request.refused) {
        LOG_ERROR(request.refused->reason.c_str());
        return false;
    }
    if (!CameraThere()) return false;
    // A new exposure replaces one under way.
    StopTimer(main_.timer);
    SetReadFields(READ_FIELDS_BOTH);
    StartMainExposure();
    if (CameraLost()) {
        LOG_ERROR("The camera went away as the exposure started.");
        return false;
    }
    const std::int64_t now = ProgramNowMs();
    // readPending starts false and the timer at -1; the next lines schedule the first wake.
    main_ = Exposure{true, false, request.ms, now + request.ms, now + CLEAN_INTERVAL_MS, -1};
    PrimaryCCD.setExposureDuration(duration);
    InExposure = true;
    // Up to a second the camera times the exposure: its read goes out at
    // once, from the event loop, after the clients have heard it began.
    const std::int64_t firstWake = request.ms <= CAMERA_TIMED_LIMIT_MS ? 0 : std::min(PROGRESS_INTERVAL_MS, std::int64_t{request.ms});
    main_.timer = IEAddTimer(Milliseconds(firstWake), MainTimerFired, this);
    return true;
}

void OrvexK7Driver::MainTimerFired(void* driver) {
    auto* self = static_cast<OrvexK7Driver*>(driver);
    // The fired timer is spent, so its id is dropped and a later StopTimer does not remove it.
    self->main_.timer = -1;
    self->OnMainTimer();
}

void OrvexK7Driver::OnMainTimer() {
    // A wake after the exposure was aborted or failed does nothing.
    if (!main_.active) return;
    const std::int64_t now = ProgramNowMs();
    // The read is only marked pending; RunPendingReads defers it while a guide pulse is active.
    if (main_.ms <= CAMERA_TIMED_LIMIT_MS || now >= main_.endMs) {
        main_.readPending = true;
        RunPendingReads();
        return;
    }
    if (now >= main_.nextCleanMs) {
        KeepSensorClean();
        // The next clean is stepped from the planned time, not from now, so cleans stay 10 s apart
        // even when a wake is late.
        main_.nextCleanMs += CLEAN_INTERVAL_MS;
        if (CameraLost()) {
            FailExposure(PrimaryCCD, main_);
            return;
        }
    }
    PrimaryCCD.setExposureLeft(static_cast<double>(main_.endMs - now) / 1000.0);
    // Example: 25 s started at t: the wakes come every second, one lands at t+10000 for a clean,
    // and the last lands at t+25000 to read.
    const std::int64_t wake = std::min({main_.endMs, main_.nextCleanMs, now + PROGRESS_INTERVAL_MS});
    main_.timer = IEAddTimer(Milliseconds(wake - now), MainTimerFired, this);
}

void OrvexK7Driver::ReadMainFrameOut() {
    // The window is the current subframe, already checked by UpdateCCDFrame, read with binning 1
    // by 1.
    const ReadWindow window{static_cast<std::uint16_t>(PrimaryCCD.getSubX()),
                            static_cast<std::uint16_t>(PrimaryCCD.getSubY()),
                            static_cast<std::uint16_t>(PrimaryCCD.getSubW()),
                            static_cast<std::uint16_t>(PrimaryCCD.getSubH()),
                            1,
                            1};
    const std::size_t pixels = std::size_t{window.width} * window.height;
    // Resized for this window: a full frame is 145000 pixels, or 290000 bytes.
    PrimaryCCD.setFrameBufferSize(static_cast<uint32_t>(pixels * 2));
    auto* frame = reinterpret_cast<std::uint16_t*>(PrimaryCCD.getFrameBuffer());
    const std::int64_t readStart = ProgramNowMs();
    const LinkResult read = ReadMainWindowInto(window, main_.ms, std::span<std::uint16_t>(frame, pixels));
    // The exposure ends whether or not the read succeeded.
    main_.active = false;
    InExposure = false;
    if (read != LinkResult::Ok) {
        FailExposure(PrimaryCCD, main_);
        return;
    }
    // The benchmark times the frame's way to the client from this line.
    LOGF_INFO("Frame read in %lld ms.", static_cast<long long>(ProgramNowMs() - readStart));
    PrimaryCCD.setExposureLeft(0);
    ExposureComplete(&PrimaryCCD);
}

// Only the timer and the state are dropped; nothing is sent to the camera.
bool OrvexK7Driver::AbortExposure() {
    StopTimer(main_.timer);
    main_ = Exposure{};
    InExposure = false;
    return true;
}

bool OrvexK7Driver::UpdateCCDFrame(int x, int y, int w, int h) {
    if (const auto refused = CheckSubframe(x, y, w, h)) {
        LOG_ERROR(refused->reason.c_str());
        return false;
    }
    PrimaryCCD.setFrame(x, y, w, h);
    // Example: 100 × 50 gives a 10000-byte buffer.
    PrimaryCCD.setFrameBufferSize(static_cast<uint32_t>(w * h * 2));
    return true;
}

void OrvexK7Driver::FailExposure(INDI::CCDChip& chip, Exposure& run) {
    StopTimer(run.timer);
    run = Exposure{};
    // InExposure belongs to the primary chip, so a guide failure leaves it alone.
    if (&chip == &PrimaryCCD) InExposure = false;
    chip.setExposureFailed();
    if (CameraLost())
        LOG_ERROR("The camera went away: the exposure is lost. The next request looks for the camera again.");
    else
        LOG_ERROR("The frame could not be read: the exposure is lost.");
}

// ---- Guide camera ----

bool OrvexK7Driver::StartGuideExposure(float duration) {
    const GuiderExposure request = CheckGuiderExposure(duration);
    if (request.refused) {
        LOG_ERROR(request.refused->reason.c_str());
        return false;
    }
    if (!CameraThere()) return false;
    StopTimer(guide_.timer);
    // The unit, count and length are stored in guideCamera, where the program's guide camera code
    // keeps them.
    guideCamera.guiderExposureUnit = request.unit;
    guideCamera.guiderExposureValue = request.value;
    guideCamera.guiderExposureMs = CountTimesUnit(request.value, GuiderUnitMs(request.unit));
    // endMs 0 marks "flush not done yet" for OnGuideTimer.
    guide_ = Exposure{true, false, guideCamera.guiderExposureMs, 0, 0, -1};
    GuideCCD.setExposureDuration(duration);
    // The flush (a frame read and thrown away, then the clears) starts the
    // exposure, from the event loop once the clients have heard it began.
    guide_.timer = IEAddTimer(0, GuideTimerFired, this);
    return true;
}

void OrvexK7Driver::GuideTimerFired(void* driver) {
    auto* self = static_cast<OrvexK7Driver*>(driver);
    self->guide_.timer = -1;
    self->OnGuideTimer();
}

// Runs in two phases: the first wake flushes and starts timing, the second marks the read due.
void OrvexK7Driver::OnGuideTimer() {
    if (!guide_.active) return;
    if (guide_.endMs == 0) {  // not started yet
        FlushGuider();
        if (CameraLost()) {
            FailExposure(GuideCCD, guide_);
            return;
        }
        // The exposure is timed from the end of the flush, so the flush's own time is not counted.
        guide_.endMs = ProgramNowMs() + guide_.ms;
        guide_.timer = IEAddTimer(guide_.ms, GuideTimerFired, this);
        return;
    }
    guide_.readPending = true;
    RunPendingReads();
}

void OrvexK7Driver::ReadGuideFrameOut() {
    // The guide camera always reads its whole frame, of GUIDER_WORDS words.
    GuideCCD.setFrameBufferSize(GUIDER_WIDTH * GUIDER_HEIGHT * 2);
    auto* frame = reinterpret_cast<std::uint16_t*>(GuideCCD.getFrameBuffer());
    const LinkResult read = ReadGuiderInto(std::span<std::uint16_t>(frame, GUIDER_WORDS));
    guide_.active = false;
    if (read != LinkResult::Ok) {
        FailExposure(GuideCCD, guide_);
        return;
    }
    GuideCCD.setExposureLeft(0);
    ExposureComplete(&GuideCCD);
}

// Like AbortExposure, this sends nothing to the camera and only drops the timer and the state.
bool OrvexK7Driver::AbortGuideExposure() {
    StopTimer(guide_.timer);
    guide_ = Exposure{};
    return true;
}

bool OrvexK7Driver::UpdateGuiderFrame(int x, int y, int w, int h) {
    // Only the full 500 × 290 frame is passed on; any window is refused.
    if (x == 0 && y == 0 && w == GUIDER_WIDTH && h == GUIDER_HEIGHT) return CCD::UpdateGuiderFrame(x, y, w, h);
    LOG_ERROR("The guide camera reads its whole 500 x 290 frame only.");
    return false;
}

// ---- Reads after pulses ----

bool OrvexK7Driver::PulsesUnderWay() const { return pulses_[AXIS_RA].active || pulses_[AXIS_DE].active; }

void OrvexK7Driver::RunPendingReads() {
    // Main is read before guide when both are due.
    if (PulsesUnderWay()) return;  // the last pulse to end runs them
    if (main_.active && main_.readPending) {
        main_.readPending = false;
        ReadMainFrameOut();
    }
    if (guide_.active && guide_.readPending) {
        guide_.readPending = false;
        ReadGuideFrameOut();
    }
}

// ---- Guide port ----

IPState OrvexK7Driver::GuideNorth(uint32_t ms) { return StartPulse(GUIDE_BIT_NORTH, ms, AXIS_DE); }
IPState OrvexK7Driver::GuideSouth(uint32_t ms) { return StartPulse(GUIDE_BIT_SOUTH, ms, AXIS_DE); }
IPState OrvexK7Driver::GuideEast(uint32_t ms) { return StartPulse(GUIDE_BIT_EAST, ms, AXIS_RA); }
IPState OrvexK7Driver::GuideWest(uint32_t ms) { return StartPulse(GUIDE_BIT_WEST, ms, AXIS_RA); }

IPState OrvexK7Driver::StartPulse(std::uint8_t bit, std::uint32_t ms, INDI_EQ_AXIS axis) {
    if (const auto refused = CheckGuidePulse(ms)) {
        LOG_ERROR(refused->reason.c_str());
        return IPS_ALERT;
    }
    if (!CameraThere()) return IPS_ALERT;
    Pulse& pulse = pulses_[axis];
    // A new pulse on an axis replaces the one under way there.
    StopTimer(pulse.timer);
    // The axis's previous bit is cleared and the new one set in one send; the other axis's bits
    // are kept. Example: east under way, then west: east goes off and west comes on.
    usbLink.guidePortBits = static_cast<std::uint8_t>((usbLink.guidePortBits & ~pulse.bit) | bit);
    SendGuidePort();
    if (CameraLost()) {
        pulse.active = false;
        LOG_ERROR("The camera went away: the guide pulse was not sent.");
        return IPS_ALERT;
    }
    pulse.active = true;
    pulse.bit = bit;
    pulse.endMs = ProgramNowMs() + ms;
    // Example: a 500 ms pulse's timer fires at 490 ms, and EndPulse waits out the rest on the
    // clock.
    pulse.timer = IEAddTimer(Milliseconds(ms - PULSE_FINISH_MS), PulseTimerFired, &pulse);
    return IPS_BUSY;
}

// The timer's context is the Pulse itself, hence the driver back-pointer.
void OrvexK7Driver::PulseTimerFired(void* pulse) {
    auto* p = static_cast<Pulse*>(pulse);
    p->timer = -1;
    p->driver->EndPulse(*p);
}

void OrvexK7Driver::EndPulse(Pulse& pulse) {
    // Blocks the loop until endMs, at most PULSE_FINISH_MS after the timer fired.
    ProgramWaitUntil(pulse.endMs);
    // Only this pulse's bit goes off, so a pulse on the other axis keeps running.
    usbLink.guidePortBits = static_cast<std::uint8_t>(usbLink.guidePortBits & ~pulse.bit);
    SendGuidePort();
    pulse.active = false;
    GuideComplete(pulse.axis);
    // The last pulse to end performs any read that was waiting.
    RunPendingReads();
}

// ---- Filter wheel ----

int OrvexK7Driver::QueryFilter() { return CurrentFilter; }

bool OrvexK7Driver::SelectFilter(int position) {
    // The slot is checked against the count clamped in Connect.
    if (const auto refused = CheckFilterSlot(position, filterCount_)) {
        LOG_ERROR(refused->reason.c_str());
        return false;
    }
    if (!CameraThere()) return false;
    // The slot is set here before the program's SelectFilter is called, since that call takes no
    // argument.
    usbLink.filterPosition = static_cast<std::int16_t>(position);
    if (::orvex::SelectFilter() != FilterResult::Ok || CameraLost()) return false;
    // CurrentFilter changes only on success, so QueryFilter keeps the last slot actually reached.
    CurrentFilter = position;
    SelectFilterDone(position);
    return true;
}

bool OrvexK7Driver::GetFilterNames() {
    // The names the program's settings give its filters.
    FilterNameT = new IText[filterCount_];
    std::memset(FilterNameT, 0, sizeof(IText) * static_cast<std::size_t>(filterCount_));
    for (int i = 0; i < filterCount_; ++i) {
        char element[MAXINDINAME], label[MAXINDILABEL];
        // Elements are FILTER_SLOT_NAME_1 onward, labelled Filter#1 onward, with the values taken
        // from settings.filterNames.
        std::snprintf(element, sizeof element, "FILTER_SLOT_NAME_%d", i + 1);
        std::snprintf(label, sizeof label, "Filter#%d", i + 1);
        IUFillText(&FilterNameT[i], element, label, settings.filterNames[static_cast<std::size_t>(i)].c_str());
    }
    // The filter interface starts with an empty vector of its own, whose name
    // is not yet a string: it is replaced, never read.
    delete FilterNameTP;
    FilterNameTP = new ITextVectorProperty;
    IUFillTextVector(FilterNameTP, FilterNameT, filterCount_, getDeviceName(), "FILTER_NAME", "Filter",
                     FILTER_TAB, IP_RW, 0, IPS_IDLE);
    // From now on ISNewText routes FILTER_NAME texts to FilterInterface.
    filterNamesMade_ = true;
    return true;
}

}  // namespace orvex::indi

// libindi's driver main dispatches to every device constructed.
static std::unique_ptr<orvex::indi::OrvexK7Driver> orvexK7Driver(new orvex::indi::OrvexK7Driver());
