#pragma once

// Every service of the router.
#include "zv_router/StandIns.h"
#include "zv_router/about.h"
#include "zv_router/account.h"
#include "zv_router/avatar_helper.h"
#include "zv_router/configure_service.h"
#include "zv_router/contact.h"
#include "zv_router/event_track.h"
#include "zv_router/feedback.h"
#include "zv_router/main_pannel.h"
#include "zv_router/meeting.h"
#include "zv_router/schedule.h"
#include "zv_router/setting.h"
#include "zv_router/talk_hub.h"
#include "zv_router/ztms.h"
