#pragma once
// Balloon position and angle helpers shared by the ascent readers.

struct TGeoPoint {
  double Lat;  // degrees north
  double Lon;  // degrees east
};

// The point reached from (lat, lon) after `distanceKm` along `azimuth`
// (degrees clockwise from north) on a sphere of radius 6371 km.
TGeoPoint DestinationPoint(double lat, double lon, double distanceKm, double azimuth);
// angle + 360 when negative, else the angle.
double NormalizeAngle(double angle);
// The longitude difference lonReached - lonStart brought into -180..180, so a
// balloon crossing the date line keeps a small, codeable displacement.
double LongitudeShift(double lonStart, double lonReached);
