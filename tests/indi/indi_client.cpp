// A small INDI client for the driver's test and benchmark, on libindi's own
// client library. It takes one exposure of the "ORVEX K7" device (already
// connected) and saves the FITS BLOB it receives; "guide" takes one of the
// guide head instead.
//   orvex_indi_client PORT SECONDS OUT.fits [light|dark|flat|bias|guide] [TIMEOUT_S]
// Prints what happened; the last line says how long the frame took from the
// driver's "Frame read" line to the BLOB's arrival (the frame's way to
// the client after its readout). Exit status: 0 the BLOB came and was saved,
// 3 the exposure ended in Alert (the time it took is printed), 2 nothing
// came in time, 1 bad use or no server.

#include <baseclient.h>
#include <basedevice.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* DEVICE = "ORVEX K7";

double MsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

class CaptureClient : public INDI::BaseClient {
public:
    std::mutex mutex;
    std::condition_variable changed;
    bool ready = false;  // the exposure property and CCD_FRAME_TYPE are there
    std::string exposureProperty = "CCD_EXPOSURE";
    std::string blobProperty = "CCD1";
    bool alert = false;
    bool received = false;
    std::string saveTo;
    Clock::time_point frameReadAt{}, blobAt{}, alertAt{};
    bool frameRead = false;

protected:
    void newProperty(INDI::Property property) override {
        const bool exposure = property.getName() == exposureProperty;
        const bool frameType = std::strcmp(property.getName(), "CCD_FRAME_TYPE") == 0;
        if (!exposure && !frameType) return;
        std::lock_guard<std::mutex> lock(mutex);
        (exposure ? hasExposure : hasFrameType) = true;
        ready = hasExposure && hasFrameType;
        changed.notify_all();
    }
    bool hasExposure = false, hasFrameType = false;

    void updateProperty(INDI::Property property) override {
        if (property.getType() == INDI_BLOB && property.getName() == blobProperty) {
            const auto at = Clock::now();
            auto* blob = property.getBLOB()->at(0);
            std::FILE* file = std::fopen(saveTo.c_str(), "wb");
            bool written = file && std::fwrite(blob->getBlob(), 1, static_cast<std::size_t>(blob->getBlobLen()), file) ==
                                       static_cast<std::size_t>(blob->getBlobLen());
            if (file) written = std::fclose(file) == 0 && written;
            std::printf("BLOB of %d bytes (%s)%s\n", blob->getBlobLen(), blob->getFormat(),
                        written ? "" : ", not saved");
            std::lock_guard<std::mutex> lock(mutex);
            blobAt = at;
            received = written;
            changed.notify_all();
        } else if (property.getName() == exposureProperty && property.getState() == IPS_ALERT) {
            std::lock_guard<std::mutex> lock(mutex);
            alert = true;
            alertAt = Clock::now();
            changed.notify_all();
        }
    }

    void newMessage(INDI::BaseDevice device, int id) override {
        const std::string text = device.messageQueue(static_cast<std::size_t>(id));
        std::printf("driver: %s\n", text.c_str());
        if (text.find("Frame read") == std::string::npos) return;
        std::lock_guard<std::mutex> lock(mutex);
        frameReadAt = Clock::now();
        frameRead = true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: orvex_indi_client PORT SECONDS OUT.fits [light|dark|flat|bias|guide] [TIMEOUT_S]\n");
        return 1;
    }
    const int port = std::atoi(argv[1]);
    const double seconds = std::atof(argv[2]);
    const std::string type = argc > 4 ? argv[4] : "light";
    const int timeoutS = argc > 5 ? std::atoi(argv[5]) : 60;

    CaptureClient client;
    client.saveTo = argv[3];
    const bool guide = type == "guide";
    if (guide) {
        client.exposureProperty = "GUIDER_EXPOSURE";
        client.blobProperty = "CCD2";
    }
    client.setServer("localhost", static_cast<unsigned int>(port));
    client.watchDevice(DEVICE);
    if (!client.connectServer()) {
        std::fprintf(stderr, "orvex_indi_client: no INDI server on port %d\n", port);
        return 1;
    }
    client.setBLOBMode(B_ALSO, DEVICE, nullptr);
    const auto deadline = Clock::now() + std::chrono::seconds(timeoutS);
    {
        std::unique_lock<std::mutex> lock(client.mutex);
        if (!client.changed.wait_until(lock, deadline, [&] { return client.ready; })) {
            std::fprintf(stderr, "orvex_indi_client: %s has no %s (not connected?)\n", DEVICE,
                         client.exposureProperty.c_str());
            return 2;
        }
    }
    std::string frame = "FRAME_LIGHT";
    if (type == "dark") frame = "FRAME_DARK";
    else if (type == "flat") frame = "FRAME_FLAT";
    else if (type == "bias") frame = "FRAME_BIAS";
    // One of many: the others go off.
    INDI::PropertySwitch frameType = client.getDevice(DEVICE).getSwitch("CCD_FRAME_TYPE");
    if (!frameType.isValid()) {
        std::fprintf(stderr, "orvex_indi_client: %s has no CCD_FRAME_TYPE\n", DEVICE);
        return 2;
    }
    frameType.reset();
    if (auto* element = frameType.findWidgetByName(frame.c_str())) element->setState(ISS_ON);
    client.sendNewSwitch(frameType);
    const auto start = Clock::now();
    if (guide) client.sendNewNumber(DEVICE, "GUIDER_EXPOSURE", "GUIDER_EXPOSURE_VALUE", seconds);
    else client.sendNewNumber(DEVICE, "CCD_EXPOSURE", "CCD_EXPOSURE_VALUE", seconds);

    std::unique_lock<std::mutex> lock(client.mutex);
    const bool ended =
        client.changed.wait_until(lock, deadline, [&] { return client.received || client.alert; });
    if (!ended) {
        std::fprintf(stderr, "orvex_indi_client: no frame within %d s\n", timeoutS);
        return 2;
    }
    if (client.alert && !client.received) {
        std::printf("Alert %.0f ms after the exposure began\n", MsBetween(start, client.alertAt));
        return 3;
    }
    std::printf("frame %.0f ms after the exposure began\n", MsBetween(start, client.blobAt));
    if (client.frameRead) std::printf("readout to BLOB: %.1f ms\n", MsBetween(client.frameReadAt, client.blobAt));
    lock.unlock();
    client.disconnectServer();
    return 0;
}
