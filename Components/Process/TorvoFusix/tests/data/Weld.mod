MODULE Weld
  CONST robtarget p10:=[[500,0,800],[0,0,1,0],[1,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];
  CONST robtarget p11:=[[550,50,800],[0,0,1,0],[1,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];
  VAR speeddata v100:=[100,500,5000,1000];
  PROC main()
    ArcL p10,v100,seam1,weld1,weave1,fine,gun1\WObj:=wobj1;
    ArcC p11,p10,v100,seam1,weld1,weave1,z10,gun1;
  ENDPROC
ENDMODULE
