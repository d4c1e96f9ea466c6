"""Bake the catalogue's 3-D models into mesh files; tools/bake-meshes.py is its command line."""
