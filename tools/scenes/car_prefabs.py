#!/usr/bin/env python3
"""Writes the player cars' prefabs (assets/prefabs/Visual/Car_*.json): the
body parts and wheels of the meshes that tools/gen_car_meshes.cpp makes, each
part with its material. The wheel layout here is the one the mesh generator
builds and the cars' CarController values in the Gameplay scene use; the
tests check that the three agree.

Run: python3 tools/scenes/car_prefabs.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PREFABS = os.path.join(ROOT, "assets", "prefabs", "Visual")
BODY_CENTRE_Y = 0.75  # the mesh generator's body origin above the ground

# name: paint, rim colour, length, width, height, wheelbase, track, wheel radius, tyre width,
# axles' midpoint behind the centre, extra parts
CARS = {
    "Car_Sedan": ("#14a39a", "#d4d7dc", 4.4, 1.78, 1.44, 2.65, 1.54, 0.33, 0.21, 0.05, []),
    "Car_Sports": ("#f59a12", "#2b2d33", 4.35, 1.86, 1.22, 2.55, 1.6, 0.33, 0.25, 0.1, []),
    "Car_Muscle": ("#1d6b3c", "#d4d7dc", 4.6, 1.88, 1.36, 2.75, 1.6, 0.35, 0.26, 0.1, ["chrome", "stripe"]),
    "Car_Hatchback": ("#c23b6e", "#c9ccd1", 3.9, 1.74, 1.5, 2.45, 1.5, 0.31, 0.2, 0.05, []),
    "Car_Pickup": ("#b8322a", "#c9ccd1", 4.6, 1.9, 1.86, 2.9, 1.64, 0.39, 0.27, 0.15, ["chrome"]),
    "Car_Van": ("#5d9fd6", "#c9ccd1", 4.6, 1.9, 2.0, 2.85, 1.62, 0.34, 0.22, 0.05, []),
}

MATERIALS = {
    "glass": {"color": "#1f2c3a", "smoothness": 0.9, "metallic": 0.15},
    "trim": {"color": "#1b1c20", "smoothness": 0.35},
    "chrome": {"color": "#d2d5da", "smoothness": 0.9, "metallic": 0.95},
    "headlight": {"color": "#fff6dc", "smoothness": 0.9, "emission": "#fff1c8", "emissionStrength": 1.4},
    "taillight": {"color": "#b3121b", "smoothness": 0.9, "emission": "#e0141e", "emissionStrength": 0.9},
    "stripe": {"color": "#f2f2ee", "smoothness": 0.8, "metallic": 0.3},
    "tyre": {"color": "#1c1c1e", "smoothness": 0.15},
    "plate": {"color": "#eceae0", "smoothness": 0.5},
}


def part(car, name, material, size=(0, 0, 0), shadows=True, rotation=None):
    """One part of the car's mesh file. `size` is the box that stands in while the file cannot be read."""
    mr = {"type": "MeshRenderer", "mesh": "Meshes/Cars/%s#%s" % (car, name.lower()), "size": list(size),
          "material": material}
    if not shadows:
        mr["castShadows"] = False
    o = {"name": name.capitalize(), "components": [mr]}
    if rotation:
        o["rotation"] = rotation
    return o


def prefab(car):
    paint, rim, length, width, height, base, track, radius, tyre, back, extras = CARS[car]
    paint_mat = {"color": paint, "smoothness": 0.85, "metallic": 0.35}
    rim_mat = {"color": rim, "smoothness": 0.75, "metallic": 0.9}
    body = [part(car, "paint", paint_mat, (width, height - 0.25, length)),
            part(car, "glass", MATERIALS["glass"]),
            part(car, "trim", MATERIALS["trim"]),
            part(car, "headlight", MATERIALS["headlight"], shadows=False),
            part(car, "taillight", MATERIALS["taillight"], shadows=False),
            part(car, "plate", MATERIALS["plate"], shadows=False)]
    body += [part(car, e, MATERIALS[e], shadows=(e != "stripe")) for e in extras]
    wheels = []
    for wheel, x, z in (("Wheel_FL", -1, -1), ("Wheel_FR", 1, -1), ("Wheel_RL", -1, 1), ("Wheel_RR", 1, 1)):
        # The mesh's rim faces +X: the left wheels are turned round to face out.
        turn = [0, 180, 0] if x < 0 else None
        wheels.append({"name": wheel, "position": [x * track / 2, radius, round(back + z * base / 2, 4)],
                       "children": [part(car, "tyre", MATERIALS["tyre"], (tyre, 2 * radius, 2 * radius), rotation=turn),
                                    part(car, "rim", rim_mat, rotation=turn)]})
    return {"name": car, "children": [{"name": "Body", "position": [0, BODY_CENTRE_Y, 0], "children": body}] + wheels}


if __name__ == "__main__":
    for car in CARS:
        with open(os.path.join(PREFABS, car + ".json"), "w", encoding="utf-8") as f:
            json.dump(prefab(car), f, indent=1)
            f.write("\n")
