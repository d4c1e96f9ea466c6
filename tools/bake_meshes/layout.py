"""Where the baked sets live, what they hold and the limits they must keep."""

from pathlib import Path

VERSION = 3
# The version marker of each set; a type never has a dot in its name.
MARKER = "bake-meshes.version.json"
ROOT = Path(__file__).resolve().parents[2]
RESOURCES = ROOT / "resources" / "KovelaResources"
# The model library builds these at run time; nothing is baked for them.
PROCEDURAL = {"mhspot", "mhwash", "mhbeam", "truss", "escalator", "elevator",
              "floorzone", "escapepath", "restrictedzone", "cablepath"}
BUDGET = {"Meshes": 1500, "StudioMeshes": 4000}
SIZE_LIMIT = {"Meshes": 8_000_000, "StudioMeshes": 40_000_000}
