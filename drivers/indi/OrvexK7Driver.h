#pragma once
// indi_orvex_k7: the camera as one INDI device, "ORVEX K7", on libindi's CCD
// base class. The main camera is the primary chip, the guide camera the
// guide head; the camera's guide port is the ST4 guider interface and the
// filter wheel on its free serial port the filter interface. Everything
// goes through the program's camera code (src/camera/), with the program's
// settings file read, never written.
//
// One thread: libindi's event loop. Exposures are timed by its timers, so
// the driver answers its clients while a long exposure runs; a frame's read
// holds the loop for its 2 to 3 seconds, as it holds the camera. A read
// waits for the guide pulses under way to end first: the camera takes one
// request at a time, and a pulse whose "off" waited behind a read would run
// seconds long.

#include <cstdint>

#include <indiccd.h>
#include <indifilterinterface.h>

#include "DriverUi.h"

namespace orvex::indi {

class OrvexK7Driver : public INDI::CCD, public INDI::FilterInterface {
public:
    OrvexK7Driver();
    ~OrvexK7Driver() override;

    const char* getDefaultName() override;
    bool initProperties() override;
    bool updateProperties() override;
    bool ISNewNumber(const char* dev, const char* name, double values[], char* names[], int n) override;
    bool ISNewText(const char* dev, const char* name, char* texts[], char* names[], int n) override;

protected:
    bool Connect() override;
    bool Disconnect() override;

    bool StartExposure(float duration) override;
    bool AbortExposure() override;
    bool UpdateCCDFrame(int x, int y, int w, int h) override;
    bool StartGuideExposure(float duration) override;
    bool AbortGuideExposure() override;
    bool UpdateGuiderFrame(int x, int y, int w, int h) override;

    IPState GuideNorth(uint32_t ms) override;
    IPState GuideSouth(uint32_t ms) override;
    IPState GuideEast(uint32_t ms) override;
    IPState GuideWest(uint32_t ms) override;

    int QueryFilter() override;
    bool SelectFilter(int position) override;
    bool GetFilterNames() override;

private:
    // A main or guide exposure under way.
    struct Exposure {
        bool active = false;
        bool readPending = false;  // due, waiting for the guide pulses to end
        std::int32_t ms = 0;
        std::int64_t endMs = 0;
        std::int64_t nextCleanMs = 0;
        int timer = -1;
    };
    // A guide pulse under way on one axis.
    struct Pulse {
        OrvexK7Driver* driver = nullptr;
        INDI_EQ_AXIS axis = AXIS_RA;
        bool active = false;
        std::uint8_t bit = 0;
        std::int64_t endMs = 0;
        int timer = -1;
    };

    void LoadProgramSettings();
    // The camera can be talked to: a camera that went away is looked for
    // again. False (and said so) when it is still gone.
    bool CameraThere();
    void LogLinkMessage(const std::string& line);

    // Main exposure steps.
    void OnMainTimer();
    void ReadMainFrameOut();
    // Guide exposure steps: flush and start, then the read.
    void OnGuideTimer();
    void ReadGuideFrameOut();
    void FailExposure(INDI::CCDChip& chip, Exposure& run);

    IPState StartPulse(std::uint8_t bit, std::uint32_t ms, INDI_EQ_AXIS axis);
    void EndPulse(Pulse& pulse);
    bool PulsesUnderWay() const;
    // The reads that waited for the pulses.
    void RunPendingReads();
    void StopTimer(int& timer);

    static void MainTimerFired(void* driver);
    static void GuideTimerFired(void* driver);
    static void PulseTimerFired(void* pulse);

    DriverUi ui_;
    Exposure main_;
    Exposure guide_;
    Pulse pulses_[2];  // indexed by INDI_EQ_AXIS: RA (east, west), DE (north, south)
    int filterCount_ = 1;
    // FilterNameTP and FilterNameT are ours, made from the settings by
    // GetFilterNames; until then the vector's name is not a string.
    bool filterNamesMade_ = false;
};

}  // namespace orvex::indi
