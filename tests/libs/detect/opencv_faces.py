#!/usr/bin/python3
"""The faces OpenCV's cascade classifier finds in one picture, the peer of
the detector tests.

Usage: opencv_faces.py CASCADE.xml PICTURE SCALE_FACTOR MIN_NEIGHBOURS MIN_SIZE
Prints one line "x y width height" per face, y counted from the top row.
"""
import sys

import cv2


def main():
    cascade_path, picture, factor, neighbours, min_size = sys.argv[1:]
    cascade = cv2.CascadeClassifier(cascade_path)
    grey = cv2.cvtColor(cv2.imread(picture), cv2.COLOR_BGR2GRAY)
    found = cascade.detectMultiScale(grey, float(factor), int(neighbours), minSize=(int(min_size), int(min_size)))
    for x, y, w, h in found:
        print(x, y, w, h)


if __name__ == "__main__":
    main()
