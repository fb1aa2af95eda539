"21.bmp"
"Fen Tonic"
"Fen Tonic. Bitter marsh herbs in spirits. Restores 80 health."
