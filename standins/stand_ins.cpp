#include "standins/stand_ins.h"

#include "standins/ads_server.h"
#include "standins/config_server.h"
#include "standins/connectivity_server.h"
#include "standins/content_server.h"
#include "standins/game_server/game_server.h"
#include "standins/segmentation_server.h"
#include "standins/store_server.h"
#include "standins/time_server.h"

namespace glimmer::standins {

StandIns::StandIns(const Clock& clock, Options options)
    : clock(clock), options(std::move(options)), server(this->options.server) {
    ServeConnectivity(*this);
    ServeTime(*this);
    ServeGameServer(*this);
    ServeConfig(*this);
    ServeContent(*this);
    ServeSegmentation(*this);
    ServeStore(*this);
    ServeAds(*this);
}

}  // namespace glimmer::standins
