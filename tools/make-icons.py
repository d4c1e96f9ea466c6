#!/usr/bin/env python3
"""Generate Kovela's icon mapping and its table of system symbols.

Usage (from any directory):

    python3 tools/make-icons.py                    # check, then write the two tables
    python3 tools/make-icons.py --check            # check only, write nothing
    python3 tools/make-icons.py --icon-set DIR     # also copy the symbols we use from DIR

Writes into resources/KovelaResources:

  icons.json             every catalogue type -> its icon: "@" and one of the program's own
                         glyph kinds, or the name of a system symbol
  Symbols/symbols.json   every system symbol name the program or icons.json uses -> the SVG
                         file in Symbols/ that draws it

The symbols come from one openly licensed icon set, @tabler/icons (MIT): outline icons drawn
with round-capped 2-unit strokes on a 24 x 24 grid, the same grid and line style as the glyphs.
DIR is the package folder of that set, for example after

    cd "$(mktemp -d)" && npm pack @tabler/icons && tar xzf tabler-icons-*.tgz
    python3 /path/to/tools/make-icons.py --icon-set "$PWD/package"

which copies only the files named in SYMBOLS (outline icons as NAME.svg, filled ones as
NAME-filled.svg), the set's LICENSE and a README naming the set's version into Symbols/, and
removes SVG files no longer used.

Before writing, the tables are checked: every catalogue type has an icon, every "@" kind is one
of the glyph kinds, every other name is in SYMBOLS, and every symbol file exists (in DIR when
given, else in Symbols/). On any finding the script prints it and exits with status 1 without
writing. JSON is written with sorted keys, two-space indentation, ensure_ascii=False and a
trailing newline, so running the script twice gives identical bytes.

Standard library only.
"""

import argparse
import json
import shutil
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
RESOURCES = ROOT / "resources" / "KovelaResources"
SYMBOLS_DIR = "Symbols"

# The program's own glyph kinds (drawn by ObjectGlyph).
GLYPHS = set(
    "truss circletruss stage barrier roundtable table cabinet bar door tap dishwasher vending "
    "micstand spot ledbar projector officechair bench pouf exit cable rug cloth flower pallet ramp "
    "road tent trafficlight piano drums candle toilet ballast horse helicopter freezer coatrack "
    "extinguisher brochurerack dispenser forklift palletjack loader handtruck generator container "
    "hoist clamp rollup deckchair".split()
)

# System symbol name -> icon of the set: "outline/NAME" or "filled/NAME".
SYMBOLS = {
    # Named by the interface: toolbars, menus, panels and sheets.
    "arrow.up.right": "outline/arrow-up-right",
    "arrow.uturn.backward": "outline/arrow-back-up",
    "arrow.uturn.forward": "outline/arrow-forward-up",
    "bolt": "outline/bolt",
    "building.2": "outline/buildings",
    "chair": "outline/chair-director",
    "checkmark": "outline/check",
    "checkmark.circle": "outline/circle-check",
    "checkmark.circle.fill": "filled/circle-check",
    "checkmark.shield": "outline/shield-check",
    "chevron.down": "outline/chevron-down",
    "chevron.right": "outline/chevron-right",
    "circle": "outline/circle",
    "clock.arrow.circlepath": "outline/history",
    "cube": "outline/box",
    "cube.transparent": "outline/cube",
    "cube.transparent.fill": "filled/box",
    "doc": "outline/file",
    "exclamationmark.triangle": "outline/alert-triangle",
    "eye": "outline/eye",
    "eye.slash": "outline/eye-off",
    "info.circle": "outline/info-circle",
    "line.3.horizontal.decrease": "outline/filter-2",
    "link": "outline/link",
    "list.bullet.rectangle": "outline/list-details",
    "lock": "outline/lock",
    "lock.fill": "filled/lock",
    "lock.open": "outline/lock-open",
    "magnifyingglass": "outline/search",
    "minus": "outline/minus",
    "moon": "outline/moon",
    "paintbrush.pointed": "outline/brush",
    "plus": "outline/plus",
    "plus.square.on.square": "outline/copy-plus",
    "point.topleft.down.curvedto.point.bottomright.up": "outline/vector-spline",
    "questionmark.circle": "outline/help-circle",
    "rectangle.split.3x1": "outline/columns-3",
    "rotate.right": "outline/rotate-clockwise",
    "shippingbox": "outline/package",
    "sidebar.left": "outline/layout-sidebar",
    "sidebar.right": "outline/layout-sidebar-right",
    "slider.horizontal.3": "outline/adjustments-horizontal",
    "square": "outline/square",
    "square.3.layers.3d": "outline/stack-2",
    "square.and.arrow.down": "outline/download",
    "square.and.arrow.up": "outline/upload",
    "square.grid.2x2": "outline/layout-grid",
    "square.grid.3x3": "outline/grid-3x3",
    "square.split.2x2": "outline/border-all",
    "star": "outline/star",
    "star.fill": "filled/star",
    "sun.max": "outline/sun",
    "trash": "outline/trash",
    "viewfinder": "outline/maximize",
    "xmark": "outline/x",
    "xmark.circle.fill": "filled/circle-x",
    # Named by icons.json only.
    "360": "outline/view-360",
    "antenna.radiowaves.left.and.right": "outline/broadcast",
    "archivebox": "outline/archive",
    "archway": "outline/building-arch",
    "armchair": "outline/armchair",
    "backpack": "outline/backpack",
    "barrier": "outline/barrier-block",
    "basket": "outline/basket",
    "basketball": "outline/ball-basketball",
    "beach.umbrella": "outline/umbrella",
    "bicycle": "outline/bike",
    "billiard": "outline/sport-billiard",
    "birthday.cake": "outline/cake",
    "bolt.heart": "outline/heartbeat",
    "bridge": "outline/building-bridge",
    "briefcase": "outline/briefcase",
    "bubble.left.and.bubble.right": "outline/messages",
    "building": "outline/building-warehouse",
    "bus": "outline/bus",
    "bus.stop": "outline/bus-stop",
    "cable.connector": "outline/plug-connected",
    "cactus": "outline/cactus",
    "camera": "outline/camera",
    "camera.macro": "outline/flower",
    "camera.selfie": "outline/camera-selfie",
    "car": "outline/car",
    "car.suv": "outline/car-suv",
    "caravan": "outline/caravan",
    "cart": "outline/shopping-cart",
    "chair.lounge": "outline/armchair-2",
    "chalkboard": "outline/chalkboard",
    "circle.circle": "outline/circle-dot",
    "cloud.fog": "outline/mist",
    "cross": "outline/medical-cross",
    "cross.case": "outline/first-aid-kit",
    "cup.and.saucer": "outline/coffee",
    "cup.and.straw": "outline/cup",
    "cylinder": "outline/cylinder",
    "dog": "outline/dog",
    "dolly": "outline/truck-loading",
    "door.french.open": "outline/columns-2",
    "door.garage.closed": "outline/car-garage",
    "door.left.hand.open": "outline/door",
    "door.sliding.left.hand.open": "outline/arrow-autofit-width",
    "drop": "outline/droplet",
    "drop.down": "outline/droplet-down",
    "drop.flame": "outline/droplet-flame",
    "drops": "outline/droplets",
    "drum": "outline/barrel",
    "elevator": "outline/elevator",
    "escalator": "outline/escalator",
    "ev.charger": "outline/charging-pile",
    "fence": "outline/fence",
    "figure.child": "outline/mood-kid",
    "figure.roll": "outline/wheelchair",
    "figure.run": "outline/run",
    "figure.soccer": "outline/play-football",
    "figure.stand": "outline/man",
    "figure.table.tennis": "outline/ping-pong",
    "figure.walk": "outline/walk",
    "figure.walk.arrival": "outline/door-enter",
    "file.3d": "outline/file-3d",
    "flag": "outline/flag",
    "flame": "outline/flame",
    "fork.knife": "outline/tools-kitchen-2",
    "fork.spoon": "outline/tools-kitchen-3",
    "gauge": "outline/gauge",
    "glass.tumbler": "outline/beer",
    "grain": "outline/grain",
    "grate": "outline/grid-pattern",
    "guitars": "outline/music",
    "hand.tap": "outline/hand-click",
    "headphones": "outline/headphones",
    "heater.vertical": "outline/temperature-sun",
    "hifispeaker": "outline/device-speaker",
    "house": "outline/building-cottage",
    "ipad": "outline/device-tablet",
    "lamp.desk": "outline/lamp-2",
    "lamp.floor": "outline/lamp",
    "laptopcomputer": "outline/device-laptop",
    "leaf": "outline/leaf",
    "leaf.maple": "outline/leaf-maple",
    "light.beacon.max": "outline/building-lighthouse",
    "light.beam": "outline/prism-light",
    "lightbulb": "outline/bulb",
    "line.dashed": "outline/line-dashed",
    "lock.square": "outline/lock-square",
    "map": "outline/map",
    "mappin": "outline/map-pin",
    "megaphone": "outline/speakerphone",
    "mic": "outline/microphone",
    "microwave": "outline/microwave",
    "moped": "outline/moped",
    "mountain": "outline/mountain",
    "mug": "outline/mug",
    "music.mic": "outline/microphone-2",
    "nosign": "outline/ban",
    "number": "outline/hash",
    "opticaldisc": "outline/disc",
    "oval.portrait": "outline/oval",
    "panorama": "outline/panorama-horizontal",
    "parkingmeter": "outline/parking-meter",
    "parkingsign": "outline/parking",
    "party.popper": "outline/confetti",
    "pennant": "outline/pennant",
    "person": "outline/user",
    "person.2": "outline/friends",
    "person.3": "outline/users-group",
    "person.line": "outline/users",
    "person.text.rectangle": "outline/id-badge-2",
    "photo.artframe": "outline/photo",
    "pianokeys": "outline/piano",
    "pizza": "outline/pizza",
    "plant": "outline/plant",
    "plant.2": "outline/plant-2",
    "podium": "outline/podium",
    "powerplug": "outline/plug",
    "poweroutlet.type.f": "outline/outlet",
    "presentation": "outline/presentation",
    "qrcode": "outline/qrcode",
    "radio": "outline/radio",
    "record": "outline/vinyl",
    "rectangle": "outline/rectangle",
    "rectangle.portrait": "outline/rectangle-vertical",
    "refrigerator": "outline/fridge",
    "road.lanes": "outline/road",
    "roundabout": "outline/arrow-roundabout-right",
    "scooter": "outline/scooter-electric",
    "sign": "outline/sign-right",
    "signpost.right": "outline/directions",
    "sink": "outline/wash",
    "slider.vertical.3": "outline/adjustments",
    "slider.vertical.alt": "outline/adjustments-alt",
    "snowflake": "outline/snowflake",
    "soccerball": "outline/ball-football",
    "sofa": "outline/sofa",
    "soup": "outline/soup",
    "sphere": "outline/sphere",
    "sparkles": "outline/sparkles",
    "speaker.wave.2": "outline/volume",
    "sprout": "outline/seedling",
    "square.dashed": "outline/square-dashed",
    "stairs": "outline/stairs",
    "stairs.up": "outline/stairs-up",
    "storefront": "outline/building-store",
    "stroller": "outline/baby-carriage",
    "sun.haze": "outline/haze",
    "suitcase.rolling": "outline/luggage",
    "tablecells": "outline/table",
    "target": "outline/target",
    "tent.pavilion": "outline/building-pavilion",
    "thermometer.snowflake": "outline/temperature-snow",
    "ticket": "outline/ticket",
    "tree": "outline/tree",
    "tree.pine": "outline/christmas-tree",
    "trees": "outline/trees",
    "truck": "outline/truck",
    "tunnel": "outline/building-tunnel",
    "tv": "outline/device-tv",
    "video": "outline/video",
    "water.waves": "outline/ripple",
    "waveform": "outline/waveform",
    "wc": "outline/badge-wc",
    "wineglass": "outline/glass-full",
    "wind": "outline/wind",
    "window.vertical.closed": "outline/window",
    "wrench": "outline/tool",
}

# Catalogue type -> icon name.
ICONS = {
    # Buildings, doors, stairs, zones, sanitary.
    "expohall": "building",
    "expowall": "rectangle.portrait",
    "expoarc": "archway",
    "partition": "rectangle.split.3x1",
    "exhibitionwall": "photo.artframe",
    "meetingcabin": "bubble.left.and.bubble.right",
    "storagecabin": "archivebox",
    "pillar": "cylinder",
    "custom": "cube",
    "door": "@door",
    "window": "window.vertical.closed",
    "rollgate": "door.garage.closed",
    "exhibitiondoor": "door.left.hand.open",
    "panoramicwindow": "panorama",
    "autoslidingdoor": "door.sliding.left.hand.open",
    "doubledoor": "door.french.open",
    "archeddoor": "archway",
    "slidingdoor": "door.sliding.left.hand.open",
    "stairs": "stairs",
    "step": "stairs.up",
    "escalator": "escalator",
    "elevator": "elevator",
    "metalstairs": "stairs",
    "terrainramp": "@ramp",
    "sitebridge": "bridge",
    "underpass": "tunnel",
    "floorzone": "square.dashed",
    "escapepath": "figure.run",
    "restrictedzone": "nosign",
    "wcfixture": "@toilet",
    "sink": "sink",
    "watercold": "drop",
    "waterhot": "drop.flame",
    "socket": "poweroutlet.type.f",
    "toilettrailer": "wc",
    # Tables and seats.
    "industrialbartable": "@table",
    "standinground": "@roundtable",
    "standingsquare": "@table",
    "banquet": "@table",
    "beertable": "@table",
    "tableround": "@roundtable",
    "tablesquare": "@table",
    "coffeetable": "@table",
    "sidetable": "@roundtable",
    "industrialhigh": "chair",
    "industriallow": "chair",
    "foldchair": "chair",
    "crossback": "chair",
    "cinemaseat": "chair.lounge",
    "officechair": "@officechair",
    "executivechair": "@officechair",
    "sofa2": "sofa",
    "sofa3": "sofa",
    "armchair": "armchair",
    "pouf": "@pouf",
    "beanbag": "@pouf",
    "loungebench": "@bench",
    "deckchair": "@deckchair",
    "palletsofa": "sofa",
    # Counters, storage, entrance and signs.
    "bar": "@bar",
    "cagebar": "@bar",
    "shelflow": "@cabinet",
    "shelfhigh": "@cabinet",
    "shelfopen": "@cabinet",
    "sideboard": "@cabinet",
    "sideboardwide": "@cabinet",
    "standcabinet": "@cabinet",
    "showcase": "@vending",
    "productplinth": "cube",
    "queue": "@barrier",
    "entryportal": "archway",
    "ticketcounter": "ticket",
    "registrationdesk": "person.text.rectangle",
    "infostand": "info.circle",
    "mapboard": "map",
    "wayfinder": "signpost.right",
    "hallnumber": "number",
    "meetingpoint": "mappin",
    "entrygate": "figure.walk.arrival",
    "receptiondesk": "@bar",
    "ticketscanner": "qrcode",
    "turnstile": "@barrier",
    "infostele": "@rollup",
    "coatrack": "@coatrack",
    "rackmirror": "oval.portrait",
    "lockers": "lock.square",
    # Games and photo.
    "dartboard": "target",
    "footballgoal": "soccerball",
    "basketballhoop": "basketball",
    "foosball": "figure.soccer",
    "billiardtable": "billiard",
    "tabletennis": "figure.table.tennis",
    "photobooth": "camera",
    "photomirror": "camera.selfie",
    "videobooth360": "360",
    "trash": "trash",
    # Safety.
    "extinguisher": "@extinguisher",
    "firstaid": "cross.case",
    "firstaidstation": "cross",
    "aed": "bolt.heart",
    "exitlight": "@exit",
    "exitpendant": "@exit",
    "exitsign": "@exit",
    # Lighting and effects.
    "batteryled": "@spot",
    "standspot": "@spot",
    "ledstrip": "@ledbar",
    "ledbar": "@ledbar",
    "ledpar": "@spot",
    "fresnel": "@spot",
    "profile": "@spot",
    "mhspot": "@spot",
    "mhwash": "@spot",
    "mhbeam": "light.beam",
    "blinder": "@ledbar",
    "strobe": "bolt",
    "fog": "cloud.fog",
    "hazer": "sun.haze",
    "laser": "light.beam",
    "confetti": "party.popper",
    "fan": "wind",
    "lightmixer": "slider.vertical.alt",
    "mobilefloodmast": "light.beacon.max",
    # Sound, video and computers.
    "speaker": "hifispeaker",
    "subwoofer": "hifispeaker",
    "linearray": "hifispeaker",
    "fullrange": "hifispeaker",
    "monitor": "speaker.wave.2",
    "microphone": "mic",
    "micstand": "@micstand",
    "wirelessmic": "music.mic",
    "receiver": "antenna.radiowaves.left.and.right",
    "dibox": "cable.connector",
    "soundmixer": "slider.vertical.3",
    "projector": "@projector",
    "screen": "presentation",
    "screenstand": "tv",
    "videowall": "tablecells",
    "tv55": "tv",
    "tv75": "tv",
    "touchdisplay": "hand.tap",
    "cameratripod": "video",
    "laptop": "laptopcomputer",
    "tablet": "ipad",
    # Stage, rigging and instruments.
    "truss": "@truss",
    "plate": "@ballast",
    "stage": "@stage",
    "lectern": "podium",
    "rigballast": "@ballast",
    "trussclamp": "@clamp",
    "safetywire": "link",
    "stagetrailer": "@stage",
    "stagesteps": "stairs",
    "circletruss": "@circletruss",
    "chainmotor": "@hoist",
    "molton": "@cloth",
    "bassamp": "radio",
    "drums": "@drums",
    "guitar": "guitars",
    "bass": "guitars",
    "acoustic": "guitars",
    "amp": "radio",
    "pedalboard": "gauge",
    "piano": "@piano",
    "keyboard": "pianokeys",
    "grandpiano": "@piano",
    "djcontroller": "record",
    "cdj3000x": "opticaldisc",
    "djmixer": "slider.vertical.3",
    "djbooth": "headphones",
    "djtable": "headphones",
    "turntable": "record",
    # Power, cables and logistics.
    "generator": "@generator",
    "cablemat": "@cable",
    "cablebridge": "@cable",
    "cablepath": "@cable",
    "powerdistributor": "powerplug",
    "palletjack": "@palletjack",
    "rack": "@cabinet",
    "flightcase": "briefcase",
    "transportcart": "dolly",
    "europallet": "@pallet",
    "palletbox": "cube",
    "meshbox": "@container",
    "rollcontainer": "cart",
    "handtruck": "@handtruck",
    "loadingramp": "@ramp",
    "storagecontainer": "@container",
    "forklift": "@forklift",
    "wheelloader": "@loader",
    "importedmodel": "file.3d",
    # Catering.
    "tap": "@tap",
    "espresso": "cup.and.saucer",
    "grinder": "@dispenser",
    "beertapbar": "@tap",
    "mulledwinetap": "mug",
    "drinkstation": "cup.and.straw",
    "drinkdispenser": "@dispenser",
    "drinkvending": "@vending",
    "combioven": "microwave",
    "fryer": "basket",
    "doublefryer": "basket",
    "waffleiron": "square.grid.3x3",
    "crepeplate": "circle.circle",
    "pizzaoven": "pizza",
    "popcornmachine": "@vending",
    "snackvending": "@vending",
    "stainlesstable": "@table",
    "steelwallcabinet": "@cabinet",
    "fridge": "refrigerator",
    "glassfridge": "refrigerator",
    "freezer": "@freezer",
    "mobilesink": "sink",
    "dishwasher": "@dishwasher",
    "icemaker": "snowflake",
    "cakecasewide": "birthday.cake",
    "cakecasetall": "birthday.cake",
    "coldtrailer": "thermometer.snowflake",
    "freshwatertank": "drops",
    "wastewatertank": "drum",
    "buffetstation": "fork.knife",
    "chafingdish": "soup",
    "servingcart": "cart",
    "placesetting": "fork.spoon",
    "wineglass": "wineglass",
    "waterglass": "glass.tumbler",
    "dinnerplate": "circle.circle",
    "cutlery": "fork.knife",
    "clothwhite": "@cloth",
    "clothblack": "@cloth",
    "clothred": "@cloth",
    "tableclothwhite": "@cloth",
    "tableclothsand": "@cloth",
    "tablerunner": "@rug",
    "foodtruck": "truck",
    "foodstand": "storefront",
    "drinkstand": "storefront",
    "coffeestand": "cup.and.saucer",
    "beercart": "glass.tumbler",
    "vendorhut": "house",
    "apecart": "moped",
    "foodtrailer": "caravan",
    # Plants, flowers, textiles and signage.
    "plantsmall": "plant",
    "plantbush": "plant.2",
    "plantstrelitzia": "@flower",
    "plantpalm": "tree",
    "plantsnake": "cactus",
    "plantwall": "leaf",
    "flowerpink": "@flower",
    "flowerwhite": "@flower",
    "flowerwild": "camera.macro",
    "flowersmedium": "@flower",
    "flowerslarge": "@flower",
    "flowerslow": "camera.macro",
    "rug": "@rug",
    "roundrug": "@rug",
    "loungerug": "@rug",
    "loungeruground": "@rug",
    "ceilingdrape": "@cloth",
    "ceilingcanopy": "@tent",
    "redcarpet": "@rug",
    "acousticpanel": "waveform",
    "expoblend": "rectangle",
    "brochurerack": "@brochurerack",
    "rollup": "@rollup",
    "lightwall": "lightbulb",
    "bannerstand": "@rollup",
    "flag": "flag",
    "beachflag": "pennant",
    "adstele": "megaphone",
    "lightbox": "lightbulb",
    "ceilingsign": "sign",
    "pavementsign": "chalkboard",
    "hangingbanner": "@rollup",
    "fencebanner": "fence",
    # Decorative light.
    "mirrorball": "sphere",
    "stringedison": "lightbulb",
    "stringwarm": "sparkles",
    "stringcold": "sparkles",
    "floorlamp": "lamp.floor",
    "arclamp": "lamp.desk",
    "pillarcandle": "@candle",
    "glasscandle": "@candle",
    # Traffic and ground.
    "asphaltpath": "@road",
    "pavedpath": "@road",
    "curb": "@road",
    "trafficisland": "road.lanes",
    "groundmarking": "line.dashed",
    "crosswalk": "figure.walk",
    "trafficlight": "@trafficlight",
    "roundabout": "roundabout",
    "drainchannel": "drop.down",
    "gully": "grate",
    "taxistand": "car",
    "taxicar": "car",
    "taxivan": "car.suv",
    "busstop": "bus.stop",
    "citybus": "bus",
    "coachbus": "bus",
    "cargovan": "truck",
    "limousine": "car",
    "estatecar": "car",
    "helicopter": "@helicopter",
    "bicycle": "bicycle",
    "ebike": "bicycle",
    "escooter": "scooter",
    "parkingbay": "parkingsign",
    "loadingzone": "dolly",
    "bikerack": "bicycle",
    "parkingmeter": "parkingmeter",
    "evcharger": "ev.charger",
    # Gates and barriers.
    "swinggate": "fence",
    "siteSlidinggate": "fence",
    "barrierarm": "barrier",
    "bollard": "@barrier",
    "concretebarrier": "barrier",
    "vehicleblock": "barrier",
    "constructionfence": "fence",
    "crowdbarrier": "@barrier",
    "fencefoot": "@ballast",
    # Trees, plants and terrain.
    "treeoak": "tree",
    "treebirch": "tree",
    "treemaple": "leaf.maple",
    "treepine": "tree.pine",
    "treespruce": "tree.pine",
    "treepoplar": "tree",
    "deciduoustree": "trees",
    "shrub": "plant.2",
    "hedge": "trees",
    "flowerbed": "@flower",
    "gravelpatch": "grain",
    "grasspatch": "sprout",
    "terrainlevel": "mountain",
    "terrainslope": "@ramp",
    "pond": "water.waves",
    "lake": "water.waves",
    # Outdoor furniture, shelter and heat.
    "beerbench": "@bench",
    "awning": "@tent",
    "parkbench": "@bench",
    "streetlamp": "lamp.floor",
    "gazebo": "tent.pavilion",
    "parasol": "beach.umbrella",
    "stretchtent": "@tent",
    "patioheater": "flame",
    "heaterpyramid": "flame",
    "heaterelectric": "heater.vertical",
    # People and animals.
    "person": "figure.stand",
    "wheelchairperson": "figure.roll",
    "strollerperson": "stroller",
    "childperson": "figure.child",
    "travelsuitcase": "suitcase.rolling",
    "travelbackpack": "backpack",
    "talkpair": "person.2",
    "talktrio": "person.3",
    "queuefour": "person.line",
    "queuesix": "person.line",
    "counterstaff": "person",
    "techniciankneel": "wrench",
    "techniciancarry": "dolly",
    "horse": "@horse",
    "dog": "dog",
}


README = """# Symbols

The system symbols of the interface and of icons.json: the icons we use from @tabler/icons
{version} (MIT licence, see LICENSE), copied unchanged. symbols.json maps each symbol name to its
file. Both are written by tools/make-icons.py; change the tables there, not here.
"""


def vendored_name(source):
    """The file name in Symbols/ of an icon of the set."""
    style, name = source.split("/")
    return f"{name}.svg" if style == "outline" else f"{name}-{style}.svg"


def dump(value):
    return json.dumps(value, ensure_ascii=False, indent=2, sort_keys=True) + "\n"


def check(catalog_types, icon_set):
    problems = []
    for t in catalog_types:
        if t not in ICONS:
            problems.append(f"{t}: no icon")
    for t in sorted(set(ICONS) - set(catalog_types)):
        problems.append(f"{t}: icon for a type the catalogue does not have")
    for t, name in sorted(ICONS.items()):
        if name.startswith("@"):
            if name[1:] not in GLYPHS:
                problems.append(f"{t}: {name} is no glyph kind")
        elif name not in SYMBOLS:
            problems.append(f"{t}: {name} is no symbol of the table")
    for name, source in sorted(SYMBOLS.items()):
        if icon_set is not None:
            path = icon_set / "icons" / f"{source}.svg"
        else:
            path = RESOURCES / SYMBOLS_DIR / vendored_name(source)
        if not path.is_file():
            problems.append(f"{name}: {path} missing")
    if icon_set is not None and not (icon_set / "LICENSE").is_file():
        problems.append(f"{icon_set / 'LICENSE'} missing")
    return problems


def main(argv=None):
    ap = argparse.ArgumentParser(description="Generate Kovela's icon mapping and symbol table.")
    ap.add_argument("--check", action="store_true", help="check the tables, write nothing")
    ap.add_argument("--icon-set", type=Path, help="package folder of @tabler/icons to copy symbols from")
    args = ap.parse_args(argv)
    catalog = json.loads((RESOURCES / "catalog.json").read_text(encoding="utf-8"))
    types = [entry["type"] for entry in catalog]
    problems = check(types, args.icon_set)
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        print(f"{len(problems)} findings; nothing written", file=sys.stderr)
        return 1
    glyphs = sum(1 for name in ICONS.values() if name.startswith("@"))
    print(f"{len(ICONS)} types: {glyphs} glyphs, {len(ICONS) - glyphs} symbols; {len(SYMBOLS)} symbol names")
    if args.check:
        return 0
    folder = RESOURCES / SYMBOLS_DIR
    folder.mkdir(parents=True, exist_ok=True)
    if args.icon_set is not None:
        used = {vendored_name(source) for source in SYMBOLS.values()}
        for old in folder.glob("*.svg"):
            if old.name not in used:
                old.unlink()
        for source in sorted(set(SYMBOLS.values())):
            shutil.copyfile(args.icon_set / "icons" / f"{source}.svg", folder / vendored_name(source))
        shutil.copyfile(args.icon_set / "LICENSE", folder / "LICENSE")
        version = json.loads((args.icon_set / "package.json").read_text(encoding="utf-8"))["version"]
        (folder / "README.md").write_text(README.format(version=version), encoding="utf-8")
    (RESOURCES / "icons.json").write_text(dump(ICONS), encoding="utf-8")
    table = {name: vendored_name(source) for name, source in SYMBOLS.items()}
    (folder / "symbols.json").write_text(dump(table), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
