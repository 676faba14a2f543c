%%%
  VERSION:1
%%%
MODULE MainModule
  PERS tooldata tGun:=[TRUE,[[0,0,150],[1,0,0,0]],[2,[0,0,50],[1,0,0,0],0,0,0]];
  LOCAL CONST robtarget pHome:=[[500,0,800],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];
  VAR speeddata vPaint:=[300,500,5000,1000];
  PERS zonedata zPaint:=[FALSE,5,8,8,0.8,8,0.8];
  VAR num count:=5;
  PERS pos path{2}:=[[1,2,3],[4,5,6]];
  PROC main()
    MoveJ pHome,v1000,z50,tGun;
    MoveL p10,v1000,z10,tool0;
    MoveL [[600,100,700],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]],vPaint\V:=800,zPaint,tGun\WObj:=wobjTable;
    MoveL \Conc,p20,v500\T:=2,fine\Z:=3,tGun;
    Paint;
  ENDPROC
  VAR zonedata zLate:=[FALSE,1,1,1,0.1,1,0.1];
  FUNC num Double(num x)
    RETURN x*2;
  ENDFUNC
  LOCAL TRAP tStop
    MoveJ p10,vmax,z10,tool0;
  ENDTRAP
ENDMODULE
MODULE Calib(SYSMODULE)
  PERS wobjdata wobjTable:=[FALSE,TRUE,"",[[100,200,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];
  PERS robtarget p10:=[[10,20,30],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];
  PROC calibrate()
    MoveL p10,v100,fine,tool0\WObj:=wobjTable;
  ENDPROC
ENDMODULE
MODULE alpha
ENDMODULE
