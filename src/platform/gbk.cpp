#include "platform/gbk.h"
