#pragma once

// The XML document library: include this for all of it.
#include "xml/base64.h"
#include "xml/escape.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"
#include "xml/xml_items.h"
