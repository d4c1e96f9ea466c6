#!/usr/bin/env python3
"""Writes the seed corpora under fuzz/corpus/ from the test fixtures, the example and the
templates; run it again when they change. Seeds stay under the targets' -max_len."""
import json
import pathlib
import re
import shutil

root = pathlib.Path(__file__).resolve().parent.parent
corpus = root / "fuzz" / "corpus"
max_len = 65536


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode()


def fitted(state):
    """The state, without the single-room mirrors and with the last objects of its largest
    rooms dropped when it is too long."""
    state = json.loads(json.dumps(state))
    if len(compact(state)) > max_len and state.get("rooms"):
        state.pop("room", None)
        state.pop("items", None)
    while len(compact(state)) > max_len:
        largest = max(state["rooms"], key=lambda r: len(r.get("items", [])))
        del largest["items"][len(largest["items"]) * 3 // 4:]
    return compact(state)


def payloads(state):
    """Clipboard payloads: a few objects of each room, and each supported object with its support."""
    for room in state.get("rooms", []):
        items = room.get("items", [])
        by_id = {o.get("id"): o for o in items}
        yield compact(items[:6])
        stacks = [[by_id[o["supportId"]], o] for o in items if o.get("supportId") in by_id]
        for stack in stacks[:3]:
            yield compact(stack)
        grouped = [o for o in items if o.get("groupId")]
        if grouped:
            yield compact(grouped[:8])


def write(target, name, data):
    folder = corpus / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


shutil.rmtree(corpus, ignore_errors=True)

documents = {"messestand.json": (root / "examples" / "messestand.json").read_bytes()}
states = [json.loads(documents["messestand.json"])]
for resource in ("templates.json", "native-templates.json"):
    for template in json.loads((root / "resources" / "KovelaResources" / resource).read_text()):
        documents[f"template-{template['id']}.json"] = fitted(template["state"])
        states.append(template["state"])
# Connections, visitor links and references that the merge renumbers.
documents["merge-links.json"] = compact({
    "title": "Gelände", "nativeProjectId": "P", "activeRoomId": "R1",
    "connections": [{"id": "K1", "a": "R1", "b": "R2", "art": "Tür"}, {"id": "K1", "a": "R2", "b": "X"}, 5],
    "rooms": [
        {"id": "R1", "name": "Halle", "room": {"visitorLinks": [
            {"sourceId": "T", "targetId": "G", "targetRoomId": "R2"},
            {"sourceId": "fremd", "targetRoomId": "ANDERS"}, "kaputt"]},
         "items": [{"id": "T", "type": "tableround", "connectionId": "K1"},
                   {"id": "G", "type": "wineglass", "supportId": "T", "groupId": "GR"}]},
        {"id": "R2", "name": "Foyer", "room": {}, "items": [{"id": "S", "groupId": "GR", "connectionId": "K9"}]}]})
documents["single-room.json"] = compact({"room": {"w": 5, "d": 5}, "items": [{"id": "X"}], "title": "Alt"})
for fixture in sorted((root / "tests" / "editor" / "data" / "resources").glob("*/*templates.json")):
    documents[f"resources-{fixture.parent.name}-{fixture.name}"] = fixture.read_bytes()
for target in ("fuzz_project_decode", "fuzz_project_merge"):
    for name, data in documents.items():
        write(target, name, data)

for fixture in sorted((root / "tests" / "core" / "data" / "catalog").glob("*.json")):
    write("fuzz_catalog_decode", fixture.name, fixture.read_bytes())
write("fuzz_catalog_decode", "catalog.json", (root / "resources" / "KovelaResources" / "catalog.json").read_bytes())

seen = set()
for state in states:
    for payload in payloads(state):
        if payload in seen or len(payload) > max_len:
            continue
        seen.add(payload)
        write("fuzz_clipboard_paste", f"payload-{len(seen):02d}.json", payload)

# Dictionaries: the member names of documents and the names the code looks for.
def keys(value, found):
    if isinstance(value, dict):
        for k, v in value.items():
            found.add(k)
            keys(v, found)
    elif isinstance(value, list):
        for v in value:
            keys(v, found)
    return found


names = set()
for state in states:
    keys(state, names)
for source in sorted((root / "src").glob("*/*.cpp")):
    names.update(re.findall(r'"([A-Za-z][A-Za-z0-9]{1,30})"', source.read_text()))
tokens = ["{", "}", "[", "]", ":", ",", "null", "true", "false", "-0", "1e308", "-1e-308", "\\u0000", "\\ud800"]
project_words = sorted(f'"\\"{n}\\""' for n in names) + [json.dumps(t) for t in tokens]
for target in ("fuzz_project_decode", "fuzz_project_merge", "fuzz_clipboard_paste"):
    (root / "fuzz" / f"{target}.dict").write_text("\n".join(project_words) + "\n")
catalog_names = keys(json.loads((root / "resources" / "KovelaResources" / "catalog.json").read_text()), set())
(root / "fuzz" / "fuzz_catalog_decode.dict").write_text(
    "\n".join(sorted(f'"\\"{n}\\""' for n in catalog_names) + [json.dumps(t) for t in tokens]) + "\n")

# DXF underlays: a small drawing with a block inside a block, an arc and a closed polyline.
def dxf(*groups):
    return "".join(f"{code}\n{value}\n" for code, value in groups).encode("cp1252")

write("fuzz_dxf_read", "blocks.dxf", dxf(
    (0, "SECTION"), (2, "HEADER"), (9, "$ACADVER"), (1, "AC1009"), (9, "$INSUNITS"), (70, 6), (0, "ENDSEC"),
    (0, "SECTION"), (2, "TABLES"), (0, "TABLE"), (2, "LAYER"), (0, "LAYER"), (2, "Wände"), (70, 0), (62, 1),
    (6, "CONTINUOUS"), (0, "ENDTAB"), (0, "ENDSEC"),
    (0, "SECTION"), (2, "BLOCKS"),
    (0, "BLOCK"), (8, "0"), (2, "A"), (70, 0), (10, 0.0), (20, 0.0), (30, 0.0), (3, "A"),
    (0, "ARC"), (8, "0"), (10, 0.0), (20, 0.0), (30, 0.0), (40, 1.0), (50, 0.0), (51, 90.0), (0, "ENDBLK"),
    (0, "BLOCK"), (8, "0"), (2, "B"), (70, 0), (10, 0.0), (20, 0.0), (30, 0.0), (3, "B"),
    (0, "INSERT"), (8, "0"), (2, "A"), (10, 1.0), (20, 1.0), (30, 0.0), (41, 2.0), (42, 2.0), (50, 30.0),
    (0, "ENDBLK"), (0, "ENDSEC"),
    (0, "SECTION"), (2, "ENTITIES"),
    (0, "LINE"), (8, "Wände"), (10, 0.0), (20, 0.0), (30, 0.0), (11, 10.0), (21, 0.0), (31, 0.0),
    (0, "POLYLINE"), (8, "Wände"), (66, 1), (70, 1),
    (0, "VERTEX"), (8, "Wände"), (10, 0.0), (20, 0.0), (42, 0.5),
    (0, "VERTEX"), (8, "Wände"), (10, 5.0), (20, 0.0),
    (0, "VERTEX"), (8, "Wände"), (10, 5.0), (20, 5.0),
    (0, "SEQEND"),
    (0, "INSERT"), (8, "Wände"), (2, "B"), (10, 3.0), (20, 3.0), (30, 0.0), (70, 2), (71, 2), (44, 1.0), (45, 1.0),
    (0, "ENDSEC"), (0, "EOF")))
